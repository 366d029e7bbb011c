<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Ваш налог је закључан.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Ажурирајте податке о плаћању да бисте га откључали.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Ажурирај податке</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Затвори %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Врати клијент на почетно стање</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Ове фасцикле не постоје: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Ови називи фасцикли не могу да се користе: %1</translation>
    </message>
</context>
<context>
    <name>CrashUploadWidget</name>
    <message>
        <source>do_button</source>
        <translation>do_button</translation>
    </message>
    <message>
        <source>cancel_button</source>
        <translation>cancel_button</translation>
    </message>
    <message>
        <source>Send application logs</source>
        <translation>Пошаљи записе програма</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 је открио пад програма. Желите ли да пошаљете извештај о паду програмерима?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Пошаљи</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отпреми</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Пошаљи записе програма и дијагностичке податке за %1

Притисните „%2“ да бисте послали</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Управо отпремамо датотеке везане за овај пад. Можете затворити овај прозор без прекидања отпремања</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Сакриј</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Прекини</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Уређај је обрисан на серверу.

Да би рад могао да се настави, подешавања програма морају да се врате на почетно стање.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Врати на почетно</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>На чекању</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Потврђивање</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Преузимање</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Грешка</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Грешка при потврди идентитета</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завршено</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Име датотеке</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Стање</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Напредак</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Брзина</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Величина</translation>
    </message>
</context>
<context>
    <name>DownloadQueueModel</name>
    <message>
        <source>Id</source>
        <translation>ИД</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Од</translation>
    </message>
    <message>
        <source>To</source>
        <translation>До</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завршено</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Укупно</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Редови преузимања</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Испод је списак свих преузимања која сте покренули.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Неисправан контролни збир</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Слика не може да се прочита</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Сакриј</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Грешка при ажурирању клијента</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Нови покушај...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Нови покушај за %n секунду</numerusform>
            <numerusform>Нови покушај за %n секунде</numerusform>
            <numerusform>Нови покушај за %n секунди</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n датотека из %1</numerusform>
            <numerusform>%n датотеке из %1</numerusform>
            <numerusform>%n датотека из %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n фасцикла, %1 из %2</numerusform>
            <numerusform>%n фасцикле, %1 из %2</numerusform>
            <numerusform>%n фасцикли, %1 из %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n датотека</numerusform>
            <numerusform>%n датотеке</numerusform>
            <numerusform>%n датотека</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Изузећа</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Ниво изнад</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Примени измене</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Изузети „%1“ из резервне копије?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Изузети %n ставку из резервне копије?</numerusform>
            <numerusform>Изузети %n ставке из резервне копије?</numerusform>
            <numerusform>Изузети %n ставки из резервне копије?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>За изузету ставку се више не прави резервна копија. Њена копија на вашем налогу може да остане онаква каква је сада или да се премести у отпад вашег налога, одакле можете да је вратите још неко време.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>За изузете ставке се више не прави резервна копија. Њихове копије на вашем налогу могу да остану онакве какве су сада или да се преместе у отпад вашег налога, одакле можете да их вратите још неко време.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Задржи копију на налогу</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Задржи копије на налогу</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Премести копију у отпад</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Премести копије у отпад</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Применити измене изузећа?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Измене које сте направили у овом прозору још нису примењене.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Одбаци</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Фасцикла</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 датотека</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Датотека</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Име</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Величина</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Врста</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Датум измене</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Изађи из целог екрана</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Следећа слика</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Претходна слика</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Слика не може да се прикаже.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Престани са дељењем</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Дели</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Јавна веза</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Учитавање везе...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Копирај везу</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Дошло је до грешке при прављењу јавне везе. Покушајте поново </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Фасцикла не може да се дели</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Могу да се деле само фасцикле унутар фасцикле за синхронизацију.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Фасцикла коју сте покушали да делите налази се у дељеној фасцикли „%1“.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Фасцикла коју сте покушали да делите већ садржи дељену фасциклу „%1“.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Угнежђено дељење није могуће</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Фасцикла није могла да се дели јер још није синхронизована са сервером.

Покушајте поново касније</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Провери ажурирања</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Верзија %1 је спремна за инсталирање</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Инсталирај ажурирање</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Имате најновију верзију!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Ажурно</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Ради</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Паузирано</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Паузирање</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Ван мреже</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Заустављање</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Заустављено</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Потребна је пажња</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Покретање</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Проблем са синхронизацијом. Прикажи детаље...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Проблем са отпремањем. Прикажи детаље...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О програму</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Помоћ и подршка</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Надогради налог</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Изађи</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Отпремање %1 од %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Преузимање %1 од %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Овај рачунар је уклоњен са вашег налога</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 је ван мреже</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Услуга није доступна. Резервно копирање и синхронизација ће се наставити када се веза поново успостави.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Фасцикла са резервном копијом „%1“ захтева пажњу</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n фасцикла са резервном копијом захтева пажњу: %1</numerusform>
            <numerusform>%n фасцикле са резервном копијом захтевају пажњу: %1</numerusform>
            <numerusform>%n фасцикли са резервном копијом захтева пажњу: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Преузимање 1 фасцикле</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Преузимање фасцикли: %1</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Синхронизација</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Провера фасцикли са резервном копијом</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Паузирање...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Настави</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Паузирај</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Дошло је до грешке</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Ажурирање није могло исправно да се примени: %1
Преузмите и ручно инсталирајте најновију верзију</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Синхронизација се неће наставити док не наставите рад програма %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Грешка програма %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Синхронизација је заустављена</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Синхронизација је наишла на озбиљну грешку</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 мора да се врати на почетно стање</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>Програм %1 више није компатибилан са вашим налогом %2</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Користите програм %1 за резервне копије и синхронизацију датотека, али ваш налог %2 више није компатибилан са овим програмом

Преузмите нови програм да бисте наставили</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Врати %1 на почетно стање и пријави се као други корисник</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Затвори програм и преузми одговарајући програм</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Клијент мора да се ажурира</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Ова верзија клијента је онемогућена. Ажурирајте је.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Датотека не може да се дели</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Датотека није пронађена на серверу</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Датотека је подељена!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Веза до дељене датотеке је копирана у оставу</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Грешка у подешавањима синхронизације.

Подешавање вероватно није успешно завршено.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Датотека стања фасцикле за синхронизацију остављена је онаква каква је</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>На локацији %1 налази се нешто што није датотека (на пример, веза). %2 то не дира и наставља синхронизацију; уклоните то да би %2 тамо поново могао да чува своје стање.</translation>
    </message>
</context>
<context>
    <name>MountpointCreateDialog</name>
    <message>
        <source>title</source>
        <translation>title</translation>
    </message>
    <message>
        <source>question</source>
        <translation>question</translation>
    </message>
    <message>
        <source>submit</source>
        <translation>submit</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>You need to chose another name for the backupfolder</source>
        <translation>Морате изабрати друго име за фасциклу са резервном копијом</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Пробај име</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Име не сме бити празно, „.“ или „..“ и не сме садржати „/“. Унесите друго име.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Фасцикле не могу да се додају у резервну копију док је заустављена</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Фасцикла је већ у резервној копији</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Име фасцикле не сме бити празно, „.“ или „..“ нити садржати „/“</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Име уређаја не може да се користи као фасцикла у услузи</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Фасцикла садржи један или више неисправних знакова</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Фасцикла садржи неисправан знак: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Име додате фасцикле не сме бити дуже од 64 знака</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Фасцикла се налази у вашој фасцикли за синхронизацију и не може да се дода у резервну копију. Све датотеке и фасцикле у фасцикли за синхронизацију аутоматски се отпремају и синхронизују између свих ваших регистрованих уређаја.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Путања је у сукобу са постојећом резервном копијом: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Стање сервера није могло да се провери пре додавања фасцикле. Покушајте поново касније</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Покушали смо да користимо име „%1“, али то име је већ заузето</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Фасцикла са резервном копијом %1 не може да се пронађе; њена резервна копија остаје онаква каква је била. Резервно копирање се наставља када фасцикла поново буде доступна.</translation>
    </message>
</context>
<context>
    <name>NewDesktopPatchDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Update availiable</source>
        <translation>Доступно је ажурирање</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Набавите потпуно нови програм %1 за %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Преузми &amp;&amp; инсталирај</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Преузми &amp;&amp; инсталирај</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сада</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>путања није унутар своје фасцикле</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>једна фасцикла на путањи је веза</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>ставка је веза</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>једна фасцикла на путањи није фасцикла</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>ставка није обична датотека</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>датотека има друге чврсте везе</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>датотека припада другом кориснику</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>ставка се променила док је читана</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>ставка не постоји</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>систем је одбио</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Истекло је време за операцију утичнице</translation>
    </message>
</context>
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
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Веза је затворена</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Веза је одбијена</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Рачунар %1 није пронађен</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL руковање није успело</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Небезбедно преусмеравање</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Прокси захтева потврду идентитета</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Прокси је одбио везу</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Веза са проксијем је одбијена</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Превише преусмеравања</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Радња је отказана</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Грешка при преносу %1 – сервер је одговорио: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Датотека није могла да се обрише.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Фасцикла није могла да се обрише.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Ваш налог %1 је пун.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Датотека није могла да се преузме.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>На уређају нема слободног простора.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Непозната грешка %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Преузимање је завршено!</translation>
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
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 датотека ( %2 )</translation>
    </message>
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
        <source>Clear</source>
        <translation>Обриши</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Ред преузимања не може да се прекине док је паузиран</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Прекини</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О програму %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Ауторска права %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Услови коришћења</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Верзија %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Уклонити „%1“ из резервне копије?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Фасцикла остаје на овом рачунару. Њена резервна копија се зауставља и уклања са вашег налога.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Уклони из резервне копије</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Додати „%1“ у резервну копију?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Све у фасцикли биће отпремљено на ваш налог и редовно ажурирано.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Додај у резервну копију</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Обрисане фасцикле</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Следеће фасцикле са резервном копијом нису могле да се направе и обрисане су:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Обрисано</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Неограничено</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>нема датотека</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Прикажи извештаје о паду</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Отвори локацију датотеке записа</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Паузирано</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Повезивање са сервером...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Налог: %1 | искоришћено %2</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Ваш налог је закључан</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сада</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Не можемо да обновимо вашу претплату и више не можете да отпремате нове датотеке</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Постоји проблем са вашом платном картицом и не можемо да обновимо претплату. Ваш налог је сада закључан и не можете да отпремате нове датотеке.

Ажурирајте податке за наплату и региструјте нову платну картицу да бисте откључали налог и наставили претплату на %1.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Промени платну картицу</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Ваша претплата је истекла и више не можете да отпремате нове датотеке</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Ваша претплата је истекла. Ваш налог је закључан и не можете да отпремате нове датотеке.

Надоградите претплату и региструјте платну картицу да бисте откључали налог и наставили претплату на %1.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Региструј платну картицу</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Ваш пословни налог %1 је пун и више не можете да отпремате нове датотеке</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Ваш пословни налог %1 је пун и више не можете да отпремате нове датотеке. Обратите се администратору свог пословног налога %1.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Ваш налог је закључан због кршења услова коришћења</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Ваш налог је закључан због кршења услова коришћења. Обратите се &lt;a href=&quot;%1&quot;&gt;подршци за %2&lt;/a&gt; за детаље и откључавање налога.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Не можемо да обновимо вашу претплату и ваш налог је сада закључан</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Не можемо да обновимо вашу претплату помоћу регистроване платне картице и ваш налог је закључан.

Да бисте приступили датотекама и наставили претплату на %1, ажурирајте податке за наплату и региструјте нову платну картицу како бисте откључали налог.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Ваша претплата је истекла и ваш налог је сада закључан.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Ваша претплата је истекла и ваш налог је закључан.

Да бисте приступили датотекама и наставили претплату на %1, надоградите претплату и региструјте платну картицу како бисте откључали налог.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Датотека није могла да се преузме: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Опис</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путања</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Фасцикла није могла да се преименује у име које %1 прихвата. Можда је отворена у другом програму. Покушајте да затворите тај програм.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Датотека није могла да се преименује у име које %1 прихвата. Можда је отворена у другом програму. Покушајте да затворите тај програм.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Име фасцикле се завршава размаком</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Име датотеке се завршава размаком</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Неподржани ASCII знакови у имену фасцикле</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Неподржани ASCII знакови у имену датотеке</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Неподржано кодирање имена фасцикле</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Неподржано кодирање имена датотеке</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Неисправан знак у имену фасцикле</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Неисправан знак у имену датотеке</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Фасцикла је преименована на вашем налогу</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Датотека је преименована на вашем налогу</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Име садржи знакове које %1 не прихвата и није могло да се промени на вашем налогу. Преименујте је тамо да би се појавила и овде.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Име садржи знакове које %1 не прихвата: на вашем налогу је преименована у „%2“ и овде је под тим именом.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n датотека ( %1 )</numerusform>
            <numerusform>%n датотеке ( %1 )</numerusform>
            <numerusform>%n датотека ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Датотека није могла да се отпреми.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>обратите се подршци</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Датотека није могла да се обрише. Можда је отворена у другом програму на вашем рачунару. Ако затворите тај програм, %1 ће моћи да обрише датотеку.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Фасцикла није могла да се обрише. Можда садржи датотеку која је отворена у другом програму на вашем рачунару. Ако затворите тај програм, %1 ће моћи да обрише фасциклу.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Датотека није могла да се отпреми. Отпремање ће се аутоматски поновити. Ако се проблем настави, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Ваш налог %1 је пун и морате да надоградите претплату да бисте наставили са отпремањем датотека. Идите у %2 да бисте надоградили.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>подешавања налога</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Датотека није могла да се преузме са сервера. Преузимање ће се аутоматски поновити. Ако се проблем настави, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Датотека није могла да се преузме са сервера. Можда је привремено недоступна; преузимање ће се аутоматски поновити. Ако се проблем настави, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Датотека није могла да се преузме јер је ваш уређај или чврсти диск пун. Датотека неће бити преузета док не ослободите довољно простора.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 датотека (%1) је преузета у %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n датотека (%1) је преузета у %2</numerusform>
            <numerusform>%n датотеке (%1) су преузете у %2</numerusform>
            <numerusform>%n датотека (%1) је преузето у %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 и још %n</numerusform>
            <numerusform>%1 и још %n</numerusform>
            <numerusform>%1 и још %n</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 датотека је већ постојала: преузета датотека се налази поред ње, као %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 датотека је већ постојала: преузета датотека се налази поред ње, а њен назив је означен са „(Conflicted)“.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n датотека је већ постојала: преузета датотека се налази поред ње, као %1.</numerusform>
            <numerusform>%n датотеке су већ постојале: преузете датотеке се налазе поред њих, као %1.</numerusform>
            <numerusform>%n датотека је већ постојало: преузете датотеке се налазе поред њих, као %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n датотека је већ постојала: преузета датотека се налази поред ње, а њен назив је означен са „(Conflicted)“.</numerusform>
            <numerusform>%n датотеке су већ постојале: преузете датотеке се налазе поред њих, а њихови називи су означени са „(Conflicted)“.</numerusform>
            <numerusform>%n датотека је већ постојало: преузете датотеке се налазе поред њих, а њихови називи су означени са „(Conflicted)“.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 датотека није могла да се преузме.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n датотека није могла да се преузме.</numerusform>
            <numerusform>%n датотеке нису могле да се преузму.</numerusform>
            <numerusform>%n датотека није могло да се преузме.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Фасцикла %1 не може да се прочита, па се за њен садржај не прави резервна копија.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>Неке фасцикле (укупно %1) не могу да се прочитају, па се за њихов садржај не прави резервна копија: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Фасцикла %1 је сада празна; њена резервна копија задржава датотеке које је фасцикла имала (укупно %2) док не одлучите да ли резервна копија прати фасциклу.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Из фасцикле %2 је одједном нестало датотека: %1; њена резервна копија их задржава док не одлучите да ли резервна копија прати фасциклу.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Уклањања чекају да се отпреми датотека %1. Услуга је стално одбија; док се не отпреми, ништа што је нестало из фасцикле %2 неће бити уклоњено из њене резервне копије.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Уклањања чекају да се отпреме датотека %1 и још 1 датотека. Услуга их стално одбија; док се не отпреме, ништа што је нестало из фасцикле %2 неће бити уклоњено из њене резервне копије.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Уклањања чекају да се отпреме датотека %1 и још %n датотека. Услуга их стално одбија; док се не отпреме, ништа што је нестало из фасцикле %2 неће бити уклоњено из њене резервне копије.</numerusform>
            <numerusform>Уклањања чекају да се отпреме датотека %1 и још %n датотеке. Услуга их стално одбија; док се не отпреме, ништа што је нестало из фасцикле %2 неће бити уклоњено из њене резервне копије.</numerusform>
            <numerusform>Уклањања чекају да се отпреме датотека %1 и још %n датотека. Услуга их стално одбија; док се не отпреме, ништа што је нестало из фасцикле %2 неће бити уклоњено из њене резервне копије.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Налог: %1 | искоришћено %2 (налог закључан)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Налог: %1 | искоришћено %2 од %3</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Паузирано</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Налог није могао да се прочита да би се подесила његова фасцикла за синхронизацију.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Фасцикла за синхронизацију на вашем налогу не може да се прочита (%1). Ништа се ни на једној страни не мења док не буде могла поново да се прочита.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Фасцикла не може да се прочита</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Задржано – датотеке обрисане овде: %1</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Задржано – датотеке обрисане на вашем налогу: %1</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Фасцикла за синхронизацију није ту</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Фасцикла за синхронизацију недостаје</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Списак ваших датотека је превелик</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 не може да прочита ову фасциклу (%2). Ништа у њој се не синхронизује и ништа у њој се не брише ни на једној страни док не буде могла поново да се прочита: проверите њене дозволе или да ли је повезан диск на којем се налази.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>Овде је обрисано %1 од %2 датотека ваше фасцикле за синхронизацију, што је већина њеног садржаја. %3 их није обрисао на вашем налогу: изаберите да ли да их обришете и тамо или да их вратите овде.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>На вашем налогу је обрисано %1 од %2 датотека ваше фасцикле за синхронизацију, што је већина њеног садржаја. %3 их није обрисао овде: изаберите да ли да их обришете и овде (премештају се у отпад) или да их поново пошаљете на налог.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Фасцикла за синхронизацију је празна и не садржи стање које %1 чува у њој: диск на којем се налази можда није повезан. Ништа се не брише ни на једној страни; синхронизација се наставља када се њене датотеке врате.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Фасцикла за синхронизацију више не постоји. Ништа се не брише ни на једној страни. Поново изаберите фасциклу да бисте наставили синхронизацију.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Списак датотека на вашем налогу већи је од %1 MB, што је више него што овај рачунар може да обради. Синхронизација ништа не пореди са њим и ништа не мења док се не смањи.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Назив %1 није исправан UTF-8, па се за њега не прави резервна копија: преименујте га да би се направила.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>Неки називи (укупно %1) нису исправан UTF-8, па се за њих не прави резервна копија: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Назив није исправан UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 не може да синхронизује ову ставку: њен назив није исправан UTF-8 текст, који ваш налог не може да сачува. Остаје овде онаква каква јесте, и ништа од ње се не шаље на ваш налог. Преименујте је да би се синхронизовала.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>име је предугачко за овај рачунар (%1 бајтова, највише %2)</translation>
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
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 је покренут у паузираном режиму</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Покретање програма %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Ажурирање програма...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Ово може да потраје у зависности од величине ваше резервне копије</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Одржавање у току...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Ово може дуго да потраје у зависности од величине ваше резервне копије</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Потврђивање резервне копије...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Резервна копија се неће наставити док %1 не наставите %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Преузимање најновије верзије програма %1. Сачекајте...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Изаберите другу фасциклу</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 не може бити фасцикла за синхронизацију: изаберите посебну фасциклу.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Изаберите фасциклу за синхронизацију</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Фасцикла за синхронизацију недостаје</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Обрисано је много датотека</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Ништа није обрисано: %1 чека ваш одговор.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>и још %1</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Датотеке обрисане у фасцикли за синхронизацију</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>На овом рачунару је обрисано %1 од %2 датотека ваше фасцикле за синхронизацију.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>То је већина садржаја фасцикле, па их %1 није обрисао на вашем налогу. Да ли да их обришете и на налогу или да их вратите овде са налога?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Обриши их на налогу</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Врати их овде</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Датотеке обрисане на вашем налогу</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>На вашем налогу %3 обрисано је %1 од %2 датотека ваше фасцикле за синхронизацију.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>То је већина садржаја фасцикле, па их %1 није обрисао на овом рачунару. Да ли да их обришете и овде (премештају се у отпад) или да их поново пошаљете на налог?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Обриши их овде</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Пошаљи их поново на налог</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Фасцикла за синхронизацију %1 недостаје.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Можда је премештена, преименована или обрисана. На вашем налогу %1 ништа није обрисано. Поново изаберите фасциклу (или нову) да бисте наставили синхронизацију: у њу се преноси садржај вашег налога и ништа у њој се не губи.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Изабери фасциклу...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Одлучи &amp;касније</translation>
    </message>
</context>
<context>
    <name>UpdateReadyDialog</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>will install automatically in %d seconds</source>
        <translation>аутоматска инсталација за %d с</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Поново покрени</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сада</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Нова верзија</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 верзија %2 је доступна</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Нова верзија је преузета и спремна за инсталирање</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Белешке о издању</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Поново покрени %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Ажурирање вас чека. Овај прозор се затвара за %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Ажурирање ће сачекати</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n секунду</numerusform>
            <numerusform>%n секунде</numerusform>
            <numerusform>%n секунди</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n мин</numerusform>
            <numerusform>%n мин</numerusform>
            <numerusform>%n мин</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UploadErrorWidget</name>
    <message>
        <source>Upload errors</source>
        <translation>Грешке при отпремању</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Све грешке при отпремању наведене су испод. Аутоматски ће се поновити, али можете и ручно покушати поново дугметом „Покушај поново“</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Покушај поново</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>На чекању</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Рачунање контролног збира</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Контролни збир израчунат</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Чека контролни збир</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Припрема</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Припремљено</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Отпремање</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Отпремљено</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Грешка</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Измењено током отпремања</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Име датотеке</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Стање</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Напредак</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Брзина</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завршено</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Величина</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Фасцикла са резервном копијом је испражњена</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Из фасцикле са резервном копијом „%2“ нестало је датотека: %1.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Задржи резервну копију: датотеке остају у резервној копији, одакле можете да их вратите.
Нека прати фасциклу: датотеке се уклањају и из резервне копије.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Задржи резервну копију</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Нека прати фасциклу</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Ваш налог је закључан</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Овај рачунар је обрисан са вашег налога</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Подешавања програма %1 морају да се врате на почетно стање</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Врати на почетно</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Подешавања водича за подешавање нису могла да се учитају</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Веза са водичем за подешавање није могла да се успостави</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Водич за подешавање није могао да се покрене</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Водич за подешавање је послао превелику поруку</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Водич за подешавање се срушио</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Желите ли да га поново покренете?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Поново покрени подешавање</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Изађи из %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Фасцикла %1 није апсолутна путања.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Фасцикла %1 није чиста путања.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Име фасцикле садржи контролни знак.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Путања фасцикле је предугачка.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Фасцикла %1 не може да се користи.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Прво се пријавите.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Ово није део поновне пријаве.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Није направљен ниједан токен</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Исправни подаци о кориснику нису могли да се добију помоћу токена сесије</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Исправни подаци о кориснику нису могли да се добију: токен сесије није исправан</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Грешка при овлашћивању</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Пријавили сте се на други налог и %1 није могао поново да подеси клијент. Подешавање ће сада почети испочетка</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Подаци о синхронизацији нису могли да се сачувају.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Може се изабрати највише %n фасцикла за резервну копију.</numerusform>
            <numerusform>Могу се изабрати највише %n фасцикле за резервну копију.</numerusform>
            <numerusform>Може се изабрати највише %n фасцикли за резервну копију.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 још није подешен</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 је одјављен</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Подешавање је затворено пре него што је завршено. Да бисте га завршили, изаберите Отвори у менију програма %1 или поново покрените %1.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Резервно копирање и синхронизација чекају да се поново пријавите. Да бисте се пријавили, изаберите Отвори у менију програма %1 или поново покрените %1.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Фасцикла за синхронизацију није могла да се направи на вашем налогу: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Покрени преузимање</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Чека се сервер</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Припрема преузимања</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Промени</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Изаберите где ће се преузимање сачувати:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Неке фасцикле нису могле да се прочитају</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Спремно за преузимање!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Изаберите фасциклу у коју ће се преузимање сачувати</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Није могуће преузимати у фасциклу за синхронизацију</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Слободан простор на диску није могао да се сазна од система</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Чека се база података...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Покретање преузимања</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Преузимање није могло да се припреми</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Обрада... %n датотека, досад %1</numerusform>
            <numerusform>Обрада... %n датотеке, досад %1</numerusform>
            <numerusform>Обрада... %n датотека, досад %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Израчунавање слободног простора...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Локација не постоји. Слободан простор не може да се израчуна...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n датотека, %1</numerusform>
            <numerusform>%n датотеке, %1</numerusform>
            <numerusform>%n датотека, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Слободан простор на изабраној локацији: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Следећа слика</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Претходна слика</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Историја верзија</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Чувамо 5 најновијих верзија ваше датотеке.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Нема прегледа</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Преузми</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Престани са дељењем</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Дели</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Превуците фасцикле овде</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>или кликните на „Додај фасциклу“ испод</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>да бисте направили резервну копију датотека</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Упозорење: изузеће спречава резервну копију ове фасцикле.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Није пронађено</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Резервна копија обустављена</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Припрема прегледа...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Преглед...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Ваш налог је закључан због кршења услова коришћења </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Ваш налог је закључан</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( десни клик за приказ )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Додавање...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Прављење на серверу...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Преглед на чекању...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Следећа резервна копија @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Заустављено</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Заустављање...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Брисање...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Све је у реду</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Неактивно</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Ажурно</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Отпремљено %1 / %n датотека</numerusform>
            <numerusform>Отпремљено %1 / %n датотеке</numerusform>
            <numerusform>Отпремљено %1 / %n датотека</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n грешка</numerusform>
            <numerusform>%n грешке</numerusform>
            <numerusform>%n грешака</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Отпремљено датотека: %1 / %2</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Паузирано</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Ван мреже</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Паузирање...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Настављање...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Паузирање...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Ваш налог је пун</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизација</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Управљај преузимањима...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Резервна копија</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Врати</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Преноси</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Подешавања</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Трајање</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Неограничено</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Омогући фасциклу за синхронизацију %1 на овом рачунару</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Синхронизуј %1 са овим рачунаром</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Локација фасцикле за синхронизацију</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Промени...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Прикажи детаљне податке о датотеци</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Изабери све</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Покрени %1 при пријављивању</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>При покретању: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Настави %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Паузирај %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Купи још простора</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Надогради налог</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Ажурирај сада</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Преузми</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Дели датотеку</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Копирај јавну везу</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Списак за %1 је превелик</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Преузми „%1“</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Престани са дељењем датотеке</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Изабрали сте за преузимање више датотека са истим именом:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Преузмите их појединачно, у фасциклу у којој не постоји датотека са тим именом</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Фасцикла не може да се дода у резервну копију</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Ваш налог је закључан за уписивање</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Прикажи грешке</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Изаберите фасциклу за резервну копију</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Да ли заиста желите да уклоните ову фасциклу из резервне копије?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Прегледај „%1“</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Изузми потфасцикле у „%1“</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Обриши „%1“</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Настави резервну копију фасцикле „%1“</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Обустави резервну копију фасцикле „%1“</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 је наишао на грешку при додавању фасцикле у резервну копију</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Грешка при чувању распореда</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Да ли заиста желите да вратите %1 на почетно стање?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Провера подешавања проксија...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Примени</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Повезивање са проксијем није успело</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Проверите подешавања проксија и покушајте поново</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Подешавања проксија су потврђена</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Клијент је успео да дође до сервера са овим подешавањима проксија</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Неисправна локација</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Фасцикла за синхронизацију не може да буде у фасцикли са резервном копијом</translation>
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
        <source>Choose where to put the syncronization folder</source>
        <translation>Изаберите где ће бити фасцикла за синхронизацију</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Радња не може да се изврши</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Фасцикла за синхронизацију мора да буде на унутрашњем диску</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Фасцикла за синхронизацију не може да се премести</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n датотека није могла да се отпреми.

Надоградите налог да бисте довршили резервну копију.</numerusform>
            <numerusform>%n датотеке нису могле да се отпреме.

Надоградите налог да бисте довршили резервну копију.</numerusform>
            <numerusform>%n датотека није могло да се отпреми.

Надоградите налог да бисте довршили резервну копију.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Преузми изабрану датотеку или фасциклу</numerusform>
            <numerusform>Преузми %n изабране датотеке и фасцикле</numerusform>
            <numerusform>Преузми %n изабраних датотека и фасцикли</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Додај фасциклу</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Обриши фасциклу</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Изузми</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Покрени преузимање</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Паузирај</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Отпремања</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Преузимања</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Општа подешавања</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Језик:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Скривене датотеке:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Укључи скривене датотеке и фасцикле</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Брзину преноса приказуј у:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Остала подешавања</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Датотека записа:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Отвори локацију датотеке записа</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Врати подешавања на почетно:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Прекини везу са налогом</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Опште</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Отпремања</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Превуците клизач да бисте променили ограничење отпремања:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Највећи број истовремених отпремања</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Превуците клизач да бисте променили ограничење преузимања:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Највећи број истовремених преузимања</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Пропусни опсег</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Подешавања</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Заказана резервна копија</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Покрени резервну копију:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Сваког дана</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Радним данима</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Викендом</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Прилагођено</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Почетак (чч:мм):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(чч:мм)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Распоред</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Подешавања проксија</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Користи аутоматска подешавања проксија (препоручено)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Не користи прокси</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Ручно подеси прокси</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Име рачунара:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Користи потврду идентитета за овај прокси</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Корисничко име:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Лозинка:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Синхронизација</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Преузимања</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Ван мреже</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Услуга није доступна</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Проверите везу, а затим поново отворите фасциклу.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Ова фасцикла више није на вашем налогу</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Можда је премештена или обрисана. Списак приказује налог онакав какав је сада.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Садржај фасцикле није могао да се прикаже</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Услуга је одговорила грешком (%1). Покушајте поново за тренутак.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Ништа на вашем налогу не одговара упиту „%1“.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Веза датотеке није могла да се промени</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Све датотеке које су већ отпремљене из ове фасцикле биће премештене у отпад на нашим серверима. Трајно их можете обрисати ако се пријавите на %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Ово ће уклонити сва локална подешавања и фасцикле са резервном копијом. 

Ако желите да наставите да користите %1 после враћања на почетно стање, мораћете поново да додате фасцикле са резервном копијом.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Отпремљено %1 од %n датотеке (%2 од %3)</numerusform>
            <numerusform>Отпремљено %1 од %n датотеке (%2 од %3)</numerusform>
            <numerusform>Отпремљено %1 од %n датотека (%2 од %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Преузето %1 од %n датотеке (%2 од %3)</numerusform>
            <numerusform>Преузето %1 од %n датотеке (%2 од %3)</numerusform>
            <numerusform>Преузето %1 од %n датотека (%2 од %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Обавести ме када се пренос заврши</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Аутоматско непрекидно прављење резервне копије (подразумевано)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Име</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Величина</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Измењено</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Дељено</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Верзија</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (у фасцикли %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Резервна копија</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Дељена фасцикла</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Синхронизација</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>Резервна копија: %1</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>Отпремљено из фасцикле за синхронизацију: %1</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>Додато у фасциклу за синхронизацију: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>Обрисано са налога: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>Обрисано из фасцикле за синхронизацију: %1</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 се придружио дељеној фасцикли „%2“</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 је напустио дељену фасциклу „%2“</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Фасцикла „%1“ више није дељена</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 вас је позвао у дељену фасциклу „%2“</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Придружили сте се дељеној фасцикли „%1“</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Напустили сте дељену фасциклу „%1“</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 датотека (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n датотека (%1)</numerusform>
            <numerusform>%n датотеке (%1)</numerusform>
            <numerusform>%n датотека (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Претрага</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Грешка при претрази...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Детаљи грешке</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Опис:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Путања:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Проблем:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Покушај поново</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Грешке синхронизације</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 је открио следеће проблеме са синхронизацијом</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Фотографије</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Отпад</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Архива</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Кретање</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Стање</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Величина</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Последња измена</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Последње отпремање</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Верзије</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Направљено</translation>
    </message>
</context>
</TS>
