<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Zrušit</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavřít</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Bytes</source>
        <translation>bajtů</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>kB</translation>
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
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 min, %2 s</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 h %2 min, %3 s</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 d, %2 h </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 den</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dní</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 hodina</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 hodin</translation>
    </message>
    <message>
        <source> %1 min</source>
        <translation> %1 min</translation>
    </message>
    <message>
        <source> %1 mins</source>
        <translation> %1 min</translation>
    </message>
    <message>
        <source>Any second now</source>
        <translation>Za okamžik</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 sekunda</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 sekund</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumenty</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Obrázky</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Plocha</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Přerušit</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Zkusit znovu</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorovat</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použít</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Vítá vás %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>DALŠÍ</translation>
    </message>
    <message>
        <source>START</source>
        <translation>SPUSTIT</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>PŘIHLÁSIT SE</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Čekejte prosím</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ukončit</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Přihlásit se k %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Přidat složky k zálohování</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synchronizujte svůj počítač</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Znovu autorizujte svůj počítač</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Změnit...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>K přihlášení se otevře prohlížeč</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Potíže s přihlášením? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Přihlásit se pomocí webového prohlížeče</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Zálohujte a synchronizujte svůj počítač
s %1 a napříč svými zařízeními.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Mějte obsah synchronizované složky %1 ve svém počítači.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Soubory, které do těchto složek přidáte, a změny, které v nich provedete,
se průběžně zrcadlí do %1.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Toto zařízení nemá platnou relaci.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Synchronizujte soubory z %1
 do složky ve svém počítači</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Zvolte složky, které se budou zálohovat
z počítače do %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Toto zařízení je nutné znovu autorizovat</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Povolit synchronizovanou složku %1 v tomto počítači?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Umístění synchronizované složky</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Zvolte složky, které se budou průběžně zálohovat do %1:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Další podobné složky můžete přidat později</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Nastavení synchronizace můžete změnit později</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Synchronizovaná složka</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>ZAČÍT</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>ROZUMÍM</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synchronizovat %1 s tímto počítačem</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Zvolte název zařízení</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Automatické nastavení je dokončeno!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Při příštím spuštění aplikace začne zálohování a synchronizace</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Spustit aplikaci</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Místní server nelze spustit</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Čeká se na přihlášení v prohlížeči</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>K přihlášení nelze otevřít webový prohlížeč</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Konfigurace relace</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Váš účet je zablokován. Odblokujete ho aktualizací platební karty</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Aktualizovat platební kartu</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Název zařízení je neplatný. Musí mít 4 až 64 znaků a nesmí obsahovat následující: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Připojování zařízení a přidávání složek...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Vaše předplatné neumožňuje další zařízení. &lt;a href=&quot;#&quot;&gt;Upgradem&lt;/a&gt; předplatného získáte neomezený počet zařízení.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Přidávání složek do zálohy</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Zvolte synchronizovanou složku %1</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Neplatné umístění pro synchronizaci. Musí být na interním disku</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synchronizace nastavení do %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Neplatné umístění synchronizované složky. Musí být na interním disku.</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Neplatná synchronizovaná složka</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Synchronizovaná složka nemůže být v instalačním adresáři</translation>
    </message>
    <message>
        <source>Installation Code</source>
        <translation>Instalační kód</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Zadejte instalační kód</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>neplatný kód</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>zadejte kód ve správném formátu</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Probíhá automatické nastavení...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Potvrdit automatickou instalaci</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Chystáte se přihlásit
Uživatel: %1
E-mail: %2
Pokračovat?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Neznámá chyba: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Přesměrování na %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Přesměrování na %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Pokud vás prohlížeč během několika sekund nepřesměruje automaticky, klikněte %1 a pokračujte ručně.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>sem</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Přihlášení proběhlo úspěšně</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Nyní můžete toto okno zavřít a vrátit se do aplikace</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Přihlášení nebylo dokončeno</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Nyní můžete toto okno zavřít a vrátit se do aplikace</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Neplatné zpětné volání</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Tato stránka nepatří k probíhajícímu přihlášení.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – počítání velikosti</translation>
    </message>
</context>
</TS>
