<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;У реду</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Откажи</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Затвори</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сачувај</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Bytes</source>
        <translation>бајтова</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>%1 second(s)</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 мин, %2 с</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 ч %2 мин, %3 с</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 д, %2 ч </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 дан</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 дана</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 сат</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 сати</translation>
    </message>
    <message>
        <source> %1 min</source>
        <translation> %1 мин</translation>
    </message>
    <message>
        <source> %1 mins</source>
        <translation> %1 мин</translation>
    </message>
    <message>
        <source>Any second now</source>
        <translation>Сваког тренутка</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 секунда</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 секунди</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Документи</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Слике</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Радна површина</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>У реду</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Не</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Прекини</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Покушај поново</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Занемари</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Примени</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Врати</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сачувај</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помоћ</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Добро дошли у %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>ДАЉЕ</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ПОКРЕНИ</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>ПРИЈАВИ СЕ</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Сачекајте</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Изађи</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Пријавите се на %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Додајте фасцикле за резервну копију</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Синхронизујте рачунар</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Поново овластите рачунар</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Промени...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>Отвориће се прегледач за пријаву</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Проблеми са пријавом? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Пријавите се преко веб прегледача</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Направите резервну копију рачунара и синхронизујте га са
%1 и свим својим уређајима.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Приступите садржају фасцикле за синхронизацију %1 на рачунару.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Датотеке које додате и измене које направите у овим фасциклама
стално се пресликавају на %1.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Овај уређај нема важећу сесију.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Синхронизујте датотеке са %1
 у фасциклу на рачунару</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Изаберите фасцикле за резервну копију
са рачунара на %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Морате поново да овластите овај уређај</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Омогућити фасциклу за синхронизацију %1 на овом рачунару?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Локација фасцикле за синхронизацију</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Изаберите фасцикле које ће се стално копирати на %1:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Касније можете да додате још оваквих фасцикли</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Подешавања синхронизације можете касније да промените</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Фасцикла за синхронизацију</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>ЗАПОЧНИ</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>РАЗУМЕМ</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Синхронизуј %1 са овим рачунаром</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Изаберите име уређаја</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Аутоматско подешавање је завршено!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Када се програм следећи пут покрене, почеће резервна копија и синхронизација</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Покрени програм</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Локални сервер није могао да се покрене</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Чека се пријава у прегледачу</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Веб прегледач за пријаву није могао да се отвори</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Подешавање сесије</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Ваш налог је закључан. Можете га откључати ажурирањем кредитне картице</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Ажурирај кредитну картицу</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Име уређаја није исправно. Мора имати од 4 до 64 знака и не сме садржати следеће: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Повезивање уређаја и додавање фасцикли...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Ваша претплата не дозвољава додатне уређаје. Можете &lt;a href=&quot;#&quot;&gt;надоградити&lt;/a&gt; претплату да бисте добили неограничен број уређаја.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Додавање фасцикли у резервну копију</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Изаберите фасциклу за синхронизацију %1</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Неисправна локација за синхронизацију. Мора бити на унутрашњем диску</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Синхронизовање подешавања са %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Неисправна локација фасцикле за синхронизацију. Мора бити на унутрашњем диску.</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Неисправна фасцикла за синхронизацију</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Фасцикла за синхронизацију не може да буде у фасцикли за инсталацију</translation>
    </message>
    <message>
        <source>Installation Code</source>
        <translation>Инсталациони код</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Унесите инсталациони код</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>неисправан код</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>унесите код у исправном облику</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Аутоматско подешавање у току...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Потврдите аутоматску инсталацију</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Спремате се да се пријавите
Корисник: %1
Е-пошта: %2
Наставити?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Непозната грешка: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Преусмеравање на %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Преусмеравање на %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Ако вас прегледач не преусмери аутоматски у року од неколико секунди, кликните %1 да бисте наставили ручно.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>овде</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Пријава је успела</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Сада можете да затворите овај прозор и вратите се у програм</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Пријава није завршена</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Сада можете да затворите овај прозор и вратите се у програм</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Неисправан повратни позив</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Ова страница не припада пријави која је у току.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – рачунање величине</translation>
    </message>
</context>
</TS>
