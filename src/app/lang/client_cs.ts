<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Váš účet byl zablokován.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Aktualizujte své platební údaje a účet se odblokuje.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Aktualizovat údaje</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Zavřít %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Obnovit výchozí stav klienta</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Tyto složky neexistují: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Tyto názvy složek nelze použít: %1</translation>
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
        <translation>Odeslat protokoly aplikace</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 zjistil pád aplikace. Chcete vývojářům odeslat hlášení o pádu?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Odeslat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Nahrát</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Odeslat protokoly aplikace a diagnostické údaje do %1

Odešlete stisknutím „%2“</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Právě nahráváme soubory, které se týkají tohoto pádu. Toto okno můžete zavřít, aniž byste nahrávání přerušili</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Skrýt</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Přerušit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Hotovo</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Zařízení bylo na serveru smazáno.

Aby bylo možné pokračovat, je nutné obnovit výchozí nastavení aplikace.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>Ve frontě</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Ověřování</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Stahování</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Chyba ověření</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Dokončeno</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Název souboru</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Průběh</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Rychlost</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
</context>
<context>
    <name>DownloadQueueModel</name>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Odkud</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Kam</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Dokončeno</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Celkem</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Fronty stahování</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Níže je seznam všech stahování, která jste spustili.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Neplatný kontrolní součet</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Obrázek nelze načíst</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Skrýt</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Chyba při aktualizaci klienta</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Nový pokus...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Nový pokus za %n sekundu</numerusform>
            <numerusform>Nový pokus za %n sekundy</numerusform>
            <numerusform>Nový pokus za %n sekund</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n soubor z %1</numerusform>
            <numerusform>%n soubory z %1</numerusform>
            <numerusform>%n souborů z %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n složka, %1 z %2</numerusform>
            <numerusform>%n složky, %1 z %2</numerusform>
            <numerusform>%n složek, %1 z %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n soubor</numerusform>
            <numerusform>%n soubory</numerusform>
            <numerusform>%n souborů</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Výjimky</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>O úroveň výš</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Použít změny</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Vyloučit „%1“ ze zálohy?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Vyloučit %n položku ze zálohy?</numerusform>
            <numerusform>Vyloučit %n položky ze zálohy?</numerusform>
            <numerusform>Vyloučit %n položek ze zálohy?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Vyloučená položka se již nebude zálohovat. Její kopie ve vašem účtu tam může zůstat v současném stavu, nebo se může přesunout do koše vašeho účtu, odkud ji můžete ještě nějakou dobu obnovit.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Vyloučené položky se již nebudou zálohovat. Jejich kopie ve vašem účtu tam mohou zůstat v současném stavu, nebo se mohou přesunout do koše vašeho účtu, odkud je můžete ještě nějakou dobu obnovit.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Ponechat kopii v účtu</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Ponechat kopie v účtu</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Přesunout kopii do koše</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Přesunout kopie do koše</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Použít provedené změny výjimek?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Změny, které jste v tomto okně provedli, zatím nebyly použity.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodit</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Složka</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Soubor %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Datum změny</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Ukončit celou obrazovku</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Další obrázek</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Předchozí obrázek</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Obrázek nelze zobrazit.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Zrušit sdílení</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Sdílet</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Veřejný odkaz</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Načítání odkazu...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Kopírovat odkaz</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Při vytváření veřejného odkazu došlo k chybě. Zkuste to prosím znovu </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Složku nelze sdílet</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Sdílet lze pouze složky uvnitř synchronizované složky.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Složka, kterou jste chtěli sdílet, je uvnitř sdílené složky „%1“.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Složka, kterou jste chtěli sdílet, již obsahuje sdílenou složku „%1“.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Vnořené sdílení není možné</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Složku nelze sdílet, protože ještě nebyla synchronizována se serverem.

Zkuste to prosím později</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Vyhledat aktualizace</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Verze %1 je připravena k instalaci</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Nainstalovat aktualizaci</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Máte nejnovější verzi!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Aktuální</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Pracuje</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pozastaveno</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pozastavování</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Zastavování</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Zastaveno</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Vyžaduje pozornost</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Spouštění</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Problém se synchronizací. Zobrazit podrobnosti...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Problém s nahráváním. Zobrazit podrobnosti...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O aplikaci</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Nápověda a podpora</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Upgradovat účet</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Ukončit</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Nahrávání %1 z %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Stahování %1 z %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Tento počítač byl z vašeho účtu odebrán</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 je offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Ke službě se nelze připojit. Zálohování a synchronizace budou pokračovat, jakmile bude spojení obnoveno.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Zálohovaná složka „%1“ vyžaduje pozornost</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n zálohovaná složka vyžaduje pozornost: %1</numerusform>
            <numerusform>%n zálohované složky vyžadují pozornost: %1</numerusform>
            <numerusform>%n zálohovaných složek vyžaduje pozornost: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Stahování 1 složky</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Stahování %1 složek</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synchronizace</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Kontrola zálohovaných složek</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pozastavování...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Pokračovat</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pozastavit</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Došlo k chybě</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Aktualizaci se nepodařilo správně použít: %1
Stáhněte si prosím nejnovější verzi a nainstalujte ji ručně</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Synchronizace nebude pokračovat, dokud %1 znovu nespustíte</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Chyba aplikace %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Synchronizace se zastavila</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Při synchronizaci došlo k závažné chybě</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 je nutné obnovit do výchozího stavu</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>Aplikace %1 již není kompatibilní s vaším účtem %2</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>K zálohování a synchronizaci souborů používáte aplikaci %1, váš účet %2 však již s touto aplikací není kompatibilní

Chcete-li pokračovat, stáhněte si novou aplikaci</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Obnovit %1 a přihlásit se jako jiný uživatel</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Zavřít aplikaci a stáhnout správnou aplikaci</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Klient vyžaduje aktualizaci</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Tato verze klienta byla zakázána. Aktualizujte ji prosím.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Soubor nelze sdílet</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Soubor nebyl na serveru nalezen</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Soubor je sdílen!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Odkaz na sdílený soubor byl zkopírován do schránky</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Chyba konfigurace synchronizace.

Nastavení pravděpodobně nebylo úspěšně dokončeno.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Soubor se stavem synchronizované složky byl ponechán beze změny</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>V umístění %1 je něco jiného než soubor (například odkaz). %2 to ponechá beze změny a bude dál synchronizovat; odstraňte to, aby si tam %2 mohl znovu ukládat svůj stav.</translation>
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
        <translation>Pro zálohovanou složku musíte zvolit jiný název</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Zkusit název</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Název nesmí být prázdný, „.“ ani „..“ a nesmí obsahovat „/“. Zadejte jiný název.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Když je zálohování zastavené, nelze přidávat složky</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Složka se již zálohuje</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Název složky nesmí být prázdný, „.“ ani „..“ a nesmí obsahovat „/“</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Název zařízení nelze použít jako složku ve službě</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Složka obsahuje jeden nebo více neplatných znaků</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Složka obsahuje neplatný znak: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Název přidávané složky nesmí být delší než 64 znaků</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Složka se nachází ve vaší synchronizované složce a nelze ji přidat do zálohy. Všechny soubory a složky v synchronizované složce se automaticky nahrávají a synchronizují mezi všemi vašimi registrovanými zařízeními.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Cesta je v konfliktu s existující zálohou: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Před přidáním složky do zálohy nelze ověřit stav serveru. Zkuste to prosím později</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Pokusili jsme se použít název „%1“, ten je však již obsazen</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Zálohovanou složku %1 nelze najít; její záloha zůstává tak, jak byla. Zálohování bude pokračovat, jakmile bude složka opět k dispozici.</translation>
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
        <translation>K dispozici je aktualizace</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Získejte zcela novou aplikaci %1 pro %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Stáhnout &amp;&amp; nainstalovat</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Stáhnout &amp;&amp; nainstalovat</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Teď ne</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>cesta neleží uvnitř své složky</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>některá složka v cestě je odkaz</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>položka je odkaz</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>některá složka v cestě není složka</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>položka není běžný soubor</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>soubor má další pevné odkazy</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>soubor patří jinému uživateli</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>položka se během čtení změnila</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>položka neexistuje</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>systém odmítl</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Časový limit operace soketu vypršel</translation>
    </message>
</context>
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
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Spojení bylo ukončeno</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Spojení bylo odmítnuto</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Hostitel %1 nebyl nalezen</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>Navázání spojení SSL selhalo</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Nezabezpečené přesměrování</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Proxy vyžaduje ověření</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Proxy odmítla připojení</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Připojení k proxy bylo odmítnuto</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Příliš mnoho přesměrování</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operace byla zrušena</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Chyba při přenosu %1 – server odpověděl: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Soubor se nepodařilo smazat.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Složku se nepodařilo smazat.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Váš účet %1 je plný.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Soubor se nepodařilo stáhnout.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>V zařízení není volné místo.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Neznámá chyba %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Stahování dokončeno!</translation>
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
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 soubor ( %2 )</translation>
    </message>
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
        <source>Clear</source>
        <translation>Vymazat</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Frontu stahování nelze přerušit, když je pozastavená</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Přerušit</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>O aplikaci %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Podmínky použití</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Verze %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Odebrat „%1“ ze zálohy?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Složka zůstane v tomto počítači. Její zálohování skončí a bude odebrána z vašeho účtu.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Odebrat ze zálohy</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Přidat „%1“ do zálohy?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Vše ve složce se nahraje do vašeho účtu a bude průběžně aktualizováno.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Přidat do zálohy</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Smazané složky</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Následující zálohované složky nebylo možné vytvořit a byly smazány:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Smazáno</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Neomezeno</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>žádné soubory</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Zobrazit hlášení o pádech</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Otevřít umístění souboru protokolu</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pozastaveno</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Připojování k serveru...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Účet: %1 | využito %2</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Váš účet je zablokován</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Teď ne</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Nemůžeme obnovit vaše předplatné a již nemůžete nahrávat nové soubory</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>S vaší platební kartou je problém a nemůžeme obnovit vaše předplatné. Váš účet je nyní zablokován a nemůžete nahrávat nové soubory.

Aktualizujte fakturační údaje a zaregistrujte novou platební kartu, abyste účet odblokovali a mohli pokračovat v předplatném %1.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Změnit platební kartu</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Vaše předplatné vypršelo a již nemůžete nahrávat nové soubory</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Vaše předplatné vypršelo. Váš účet je zablokován a nemůžete nahrávat nové soubory.

Upgradujte předplatné a zaregistrujte platební kartu, abyste účet odblokovali a mohli pokračovat v předplatném %1.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Zaregistrovat platební kartu</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Váš firemní účet %1 je plný a již nemůžete nahrávat nové soubory</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Váš firemní účet %1 je plný a již nemůžete nahrávat nové soubory. Obraťte se prosím na správce svého firemního účtu %1.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Váš účet je zablokován kvůli porušení podmínek</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Váš účet je zablokován kvůli porušení podmínek. Podrobnosti a postup odblokování vám sdělí &lt;a href=&quot;%1&quot;&gt;podpora %2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Nemůžeme obnovit vaše předplatné a váš účet je nyní zablokován</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Pomocí registrované platební karty nemůžeme obnovit vaše předplatné a váš účet byl zablokován.

Chcete-li získat přístup ke svým souborům a pokračovat v předplatném %1, aktualizujte fakturační údaje a zaregistrujte novou platební kartu, čímž účet odblokujete.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Vaše předplatné vypršelo a váš účet je nyní zablokován.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Vaše předplatné vypršelo a váš účet je zablokován.

Chcete-li získat přístup ke svým souborům a pokračovat v předplatném %1, upgradujte předplatné a zaregistrujte platební kartu, čímž účet odblokujete.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Soubor se nepodařilo stáhnout: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Cesta</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Složku se nepodařilo přejmenovat na název, který %1 přijímá. Složka může být otevřená v jiném programu. Zkuste tento program zavřít.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Soubor se nepodařilo přejmenovat na název, který %1 přijímá. Soubor může být otevřený v jiném programu. Zkuste tento program zavřít.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Název složky končí mezerou</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Název souboru končí mezerou</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Nepodporované znaky ASCII v názvu složky</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Nepodporované znaky ASCII v názvu souboru</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Nepodporované kódování názvu složky</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Nepodporované kódování názvu souboru</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Neplatný znak v názvu složky</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Neplatný znak v názvu souboru</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Složka byla ve vašem účtu přejmenována</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Soubor byl ve vašem účtu přejmenován</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Název obsahuje znaky, které %1 nepřijímá, a ve vašem účtu jej nebylo možné přejmenovat. Přejmenujte jej tam, aby se objevil i zde.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Název obsahuje znaky, které %1 nepřijímá: ve vašem účtu byl přejmenován na „%2“ a je zde pod tímto názvem.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n soubor ( %1 )</numerusform>
            <numerusform>%n soubory ( %1 )</numerusform>
            <numerusform>%n souborů ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Soubor se nepodařilo nahrát.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>obraťte se na podporu</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Soubor nelze smazat. Může být otevřený v jiném programu ve vašem počítači. Pokud program zavřete, %1 bude moci soubor smazat.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Složku nelze smazat. Může obsahovat soubor otevřený v jiném programu ve vašem počítači. Pokud program zavřete, %1 bude moci složku smazat.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Soubor se nepodařilo nahrát. Nahrávání se automaticky zopakuje. Pokud problém přetrvá, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Váš účet %1 je plný a pro další nahrávání souborů musíte upgradovat předplatné. Upgrade provedete v %2.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>nastavení účtu</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Soubor se nepodařilo stáhnout ze serveru. Stahování se automaticky zopakuje. Pokud problém přetrvá, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Soubor se nepodařilo stáhnout ze serveru. Může být dočasně nedostupný; stahování se automaticky zopakuje. Pokud problém přetrvá, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Soubor nelze stáhnout, protože zařízení nebo pevný disk je plný. Soubor se stáhne, až uvolníte dostatek místa.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 soubor (%1) byl stažen do %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n soubor (%1) byl stažen do %2</numerusform>
            <numerusform>%n soubory (%1) byly staženy do %2</numerusform>
            <numerusform>%n souborů (%1) bylo staženo do %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 a %n další</numerusform>
            <numerusform>%1 a %n další</numerusform>
            <numerusform>%1 a %n dalších</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 soubor už existoval: stažený soubor je uložen vedle něj jako %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 soubor už existoval: stažený soubor je uložen vedle něj a v názvu má označení „(Conflicted)“.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n soubor už existoval: stažený soubor je uložen vedle něj jako %1.</numerusform>
            <numerusform>%n soubory už existovaly: stažené soubory jsou uloženy vedle nich jako %1.</numerusform>
            <numerusform>%n souborů už existovalo: stažené soubory jsou uloženy vedle nich jako %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n soubor už existoval: stažený soubor je uložen vedle něj a v názvu má označení „(Conflicted)“.</numerusform>
            <numerusform>%n soubory už existovaly: stažené soubory jsou uloženy vedle nich a v názvu mají označení „(Conflicted)“.</numerusform>
            <numerusform>%n souborů už existovalo: stažené soubory jsou uloženy vedle nich a v názvu mají označení „(Conflicted)“.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 soubor se nepodařilo stáhnout.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n soubor se nepodařilo stáhnout.</numerusform>
            <numerusform>%n soubory se nepodařilo stáhnout.</numerusform>
            <numerusform>%n souborů se nepodařilo stáhnout.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Složku %1 nelze přečíst, a proto se její obsah nezálohuje.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>Některé složky (celkem %1) nelze přečíst, a proto se jejich obsah nezálohuje: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Složka %1 je nyní prázdná; její záloha si ponechá soubory, které složka obsahovala (celkem %2), dokud nezvolíte, zda se má záloha řídit složkou.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Ze složky %2 najednou zmizely soubory (celkem %1); její záloha si je ponechá, dokud nezvolíte, zda se má záloha řídit složkou.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Odebírání čeká na nahrání souboru %1. Služba ho stále odmítá; dokud nebude nahrán, nic z toho, co ze složky %2 zmizelo, se z její zálohy neodebere.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Odebírání čeká na nahrání souboru %1 a 1 dalšího souboru. Služba je stále odmítá; dokud nebudou nahrány, nic z toho, co ze složky %2 zmizelo, se z její zálohy neodebere.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Odebírání čeká na nahrání souboru %1 a %n dalšího souboru. Služba je stále odmítá; dokud nebudou nahrány, nic z toho, co ze složky %2 zmizelo, se z její zálohy neodebere.</numerusform>
            <numerusform>Odebírání čeká na nahrání souboru %1 a %n dalších souborů. Služba je stále odmítá; dokud nebudou nahrány, nic z toho, co ze složky %2 zmizelo, se z její zálohy neodebere.</numerusform>
            <numerusform>Odebírání čeká na nahrání souboru %1 a %n dalších souborů. Služba je stále odmítá; dokud nebudou nahrány, nic z toho, co ze složky %2 zmizelo, se z její zálohy neodebere.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Účet: %1 | využito %2 (účet zablokován)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Účet: %1 | využito %2 z %3</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Pozastaveno</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Účet se nepodařilo načíst, a proto nelze nastavit jeho synchronizovanou složku.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Synchronizovanou složku ve vašem účtu nelze načíst (%1). Dokud ji nebude možné znovu načíst, na žádné straně se nic nezmění.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Složku nelze přečíst</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Pozdrženo – soubory smazané zde: %1</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Pozdrženo – soubory smazané ve vašem účtu: %1</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Synchronizovaná složka tu není</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synchronizovaná složka chybí</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Seznam vašich souborů je příliš velký</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 nemůže tuto složku přečíst (%2). Dokud ji nebude možné znovu přečíst, nic v ní se nesynchronizuje ani se na žádné straně nesmaže: zkontrolujte její oprávnění nebo zda je připojen disk, na kterém se nachází.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>V tomto počítači bylo smazáno %1 z %2 souborů vaší synchronizované složky, tedy většina jejího obsahu. %3 je ve vašem účtu nesmazal: zvolte, zda je smazat i tam, nebo je sem vrátit.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>Ve vašem účtu bylo smazáno %1 z %2 souborů vaší synchronizované složky, tedy většina jejího obsahu. %3 je zde nesmazal: zvolte, zda je smazat i zde (přesunou se do koše), nebo je znovu odeslat do vašeho účtu.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Synchronizovaná složka je prázdná a neobsahuje stav, který si v ní %1 ukládá: disk, na kterém se nachází, možná není připojen. Na žádné straně se nic nesmaže; synchronizace bude pokračovat, jakmile budou její soubory zpět.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Synchronizovaná složka již neexistuje. Na žádné straně se nic nesmaže. Chcete-li pokračovat v synchronizaci, zvolte složku znovu.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Seznam souborů ve vašem účtu je větší než %1 MB, což je víc, než tento počítač dokáže zpracovat. Dokud se nezmenší, synchronizace s ním nic neporovnává a nic nemění.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Název %1 není platné UTF-8, a proto se tato položka nezálohuje: přejmenujte ji, aby se zálohovala.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>Některé názvy (celkem %1) nejsou platné UTF-8, a proto se tyto položky nezálohují: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Název není platné UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 nemůže tuto položku synchronizovat: její název není platný text UTF-8, který by váš účet mohl uchovat. Zůstává zde tak, jak je, a nic z ní se do vašeho účtu neodesílá. Přejmenujte ji, aby se synchronizovala.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>název je pro tento počítač příliš dlouhý (%1 bajtů, nejvýše %2)</translation>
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
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 byl spuštěn v pozastaveném režimu</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Spouštění %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Aktualizace aplikace...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Může to chvíli trvat v závislosti na velikosti vaší zálohy</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Probíhá údržba...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Může to trvat dlouho v závislosti na velikosti vaší zálohy</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Ověřování zálohy...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Zálohování nebude pokračovat, dokud %1 %2 znovu nespustíte</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Stahování nejnovější verze %1. Čekejte prosím...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Zvolte jinou složku</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 nemůže být synchronizovanou složkou: zvolte pro ni samostatnou složku.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Zvolte synchronizovanou složku</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synchronizovaná složka chybí</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Bylo smazáno mnoho souborů</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Nic nebylo smazáno: %1 čeká na vaši odpověď.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>a další (%1)</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Soubory smazané v synchronizované složce</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>V tomto počítači bylo smazáno %1 z %2 souborů vaší synchronizované složky.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>To je většina obsahu složky, a proto je %1 ve vašem účtu nesmazal. Smazat je i ve vašem účtu, nebo je sem z účtu vrátit?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Smazat je v účtu</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Vrátit je sem</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Soubory smazané ve vašem účtu</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>Ve vašem účtu %3 bylo smazáno %1 z %2 souborů vaší synchronizované složky.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>To je většina obsahu složky, a proto je %1 v tomto počítači nesmazal. Smazat je i zde (přesunou se do koše), nebo je znovu odeslat do účtu?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Smazat je zde</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Znovu je odeslat do účtu</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Synchronizovaná složka %1 chybí.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Mohla být přesunuta, přejmenována nebo smazána. Ve vašem účtu %1 nebylo nic smazáno. Chcete-li pokračovat v synchronizaci, zvolte složku znovu (nebo novou): obsah vašeho účtu se do ní přenese a nic z ní se neztratí.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Zvolit složku...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Rozhodnout &amp;později</translation>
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
        <translation>automatická instalace za %d s</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restartovat</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Teď ne</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Nová verze</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 verze %2 je k dispozici</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Nová verze je stažena a připravena k instalaci</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Poznámky k verzi</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Restartovat %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Aktualizace na vás čeká. Toto okno se zavře za %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Aktualizace počká na později</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n sekundu</numerusform>
            <numerusform>%n sekundy</numerusform>
            <numerusform>%n sekund</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UploadErrorWidget</name>
    <message>
        <source>Upload errors</source>
        <translation>Chyby nahrávání</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Níže jsou uvedeny všechny chyby nahrávání. Budou automaticky zopakovány, ale můžete je zopakovat i ručně tlačítkem „Zkusit znovu“</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Zkusit znovu</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>Ve frontě</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Výpočet kontrolního součtu</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Kontrolní součet vypočten</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Čeká na kontrolní součet</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Příprava</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Připraveno</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Nahrávání</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Nahráno</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Změněno během nahrávání</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Název souboru</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Průběh</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Rychlost</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Dokončeno</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Zálohovaná složka byla vyprázdněna</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Ze zálohované složky „%2“ zmizely soubory (celkem %1).</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Ponechat zálohu: soubory zůstanou ve vaší záloze, odkud je můžete obnovit.
Řídit se složkou: soubory se odeberou i z vaší zálohy.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Ponechat zálohu</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Řídit se složkou</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Váš účet je zablokován</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Tento počítač byl smazán z vašeho účtu</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Konfiguraci %1 je nutné obnovit</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Obnovit</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Nelze načíst konfiguraci průvodce nastavením</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Nelze navázat komunikaci s průvodcem nastavením</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Průvodce nastavením nelze spustit</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Průvodce nastavením odeslal příliš velkou zprávu</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Průvodce nastavením spadl</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Chcete ho spustit znovu?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Spustit nastavení znovu</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Ukončit %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Složka %1 není absolutní cesta.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Složka %1 není čistá cesta.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Název složky obsahuje řídicí znak.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Cesta ke složce je příliš dlouhá.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Složku %1 nelze použít.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Nejprve se přihlaste.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Toto není součástí opětovného přihlášení.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Nebyl vytvořen žádný token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Z tokenu relace nelze získat platné údaje uživatele</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Nelze získat platné údaje uživatele: token relace je neplatný</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Chyba při autorizaci</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Přihlásili jste se k jinému účtu a %1 nemohl klienta překonfigurovat. Nastavení se nyní spustí znovu</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Údaje synchronizace nelze uložit.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Lze zvolit nejvýše %n zálohovanou složku.</numerusform>
            <numerusform>Lze zvolit nejvýše %n zálohované složky.</numerusform>
            <numerusform>Lze zvolit nejvýše %n zálohovaných složek.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 zatím není nastaven</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 je odhlášen</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Nastavení bylo zavřeno před dokončením. Chcete-li je dokončit, zvolte v nabídce %1 položku Otevřít nebo %1 spusťte znovu.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Zálohování a synchronizace čekají, dokud se znovu nepřihlásíte. Chcete-li se přihlásit, zvolte v nabídce %1 položku Otevřít nebo %1 spusťte znovu.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Synchronizovanou složku se ve vašem účtu nepodařilo vytvořit: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Spustit stahování</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Čeká se na server</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Příprava stahování</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Změnit</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Zvolte, kam se má stahování uložit:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Některé složky nelze přečíst</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Připraveno ke stažení!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Zvolte složku, do které se má stahování uložit</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Do synchronizované složky nelze stahovat</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Volné místo na disku nelze od systému zjistit</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Čeká se na databázi...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Spouštění stahování</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Stahování nelze připravit</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Zpracování... %n soubor, zatím %1</numerusform>
            <numerusform>Zpracování... %n soubory, zatím %1</numerusform>
            <numerusform>Zpracování... %n souborů, zatím %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Výpočet volného místa...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Umístění neexistuje. Volné místo nelze vypočítat...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n soubor, %1</numerusform>
            <numerusform>%n soubory, %1</numerusform>
            <numerusform>%n souborů, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Volné místo ve zvoleném umístění: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Další obrázek</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Předchozí obrázek</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Historie verzí</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Uchováváme 5 nejnovějších verzí vašeho souboru.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Bez náhledu</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Stáhnout</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Zrušit sdílení</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Sdílet</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Přetáhněte sem složky</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>nebo klikněte níže na „Přidat složku“</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>a zálohujte své soubory</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Upozornění: Zálohování této složky brání výjimka.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nenalezeno</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Zálohování pozastaveno</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Příprava kontroly...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Kontrola...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Váš účet je zablokován kvůli porušení podmínek </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Váš účet je zablokován</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( zobrazíte pravým kliknutím )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Přidávání...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Vytváření na serveru...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Kontrola ve frontě...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Další záloha @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Zastaveno</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Zastavování...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Mazání...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Vše v pořádku</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Nečinné</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuální</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Nahráno %1 / %n soubor</numerusform>
            <numerusform>Nahráno %1 / %n soubory</numerusform>
            <numerusform>Nahráno %1 / %n souborů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n chyba</numerusform>
            <numerusform>%n chyby</numerusform>
            <numerusform>%n chyb</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Nahráno souborů: %1 / %2</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pozastaveno</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pozastavování...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Obnovování...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pozastavování...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Váš účet je plný</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronizace</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Spravovat stahování...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Záloha</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Přenosy</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Délka</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Neomezeno</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Povolit synchronizovanou složku %1 v tomto počítači</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synchronizovat %1 s tímto počítačem</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Umístění synchronizované složky</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Změnit...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Zobrazit podrobné informace o souboru</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Vybrat vše</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Spustit %1 po přihlášení</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Při spuštění: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Pokračovat v %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Pozastavit %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Koupit další úložiště</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Upgradovat účet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Aktualizovat nyní</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Stáhnout</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Sdílet soubor</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Kopírovat veřejný odkaz</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Výpis %1 je příliš velký</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Stáhnout „%1“</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Zrušit sdílení souboru</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Zvolili jste ke stažení několik souborů se stejným názvem:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Stáhněte je jednotlivě, a to do složky, kde soubor s takovým názvem ještě není</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Složku nelze přidat do zálohy</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Váš účet je uzamčen pro zápis</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Zobrazit chyby</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Zvolte složku k zálohování</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Opravdu chcete tuto složku odebrat ze zálohy?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Zkontrolovat „%1“</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Vyloučit podsložky v „%1“</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Smazat „%1“</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Pokračovat v zálohování „%1“</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Pozastavit zálohování „%1“</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 narazil při přidávání složky do zálohy na chybu</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Chyba při ukládání plánů</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Opravdu chcete obnovit výchozí stav %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Ověřování nastavení proxy...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použít</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Nelze se připojit k proxy</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Zkontrolujte nastavení proxy a zkuste to znovu</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Nastavení proxy ověřeno</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Klient se s tímto nastavením proxy dokázal spojit se serverem</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Neplatné umístění</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Synchronizovaná složka nemůže být uvnitř zálohované složky</translation>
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
        <source>Choose where to put the syncronization folder</source>
        <translation>Zvolte, kam umístit synchronizovanou složku</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Akci nelze provést</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Synchronizovaná složka musí být na interním disku</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Synchronizovanou složku nelze přesunout</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n soubor nelze nahrát.

Pro dokončení zálohy upgradujte účet.</numerusform>
            <numerusform>%n soubory nelze nahrát.

Pro dokončení zálohy upgradujte účet.</numerusform>
            <numerusform>%n souborů nelze nahrát.

Pro dokončení zálohy upgradujte účet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Stáhnout vybraný soubor nebo složku</numerusform>
            <numerusform>Stáhnout %n vybrané soubory a složky</numerusform>
            <numerusform>Stáhnout %n vybraných souborů a složek</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Přidat složku</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Smazat složku</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Vyloučit</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Spustit stahování</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pozastavit</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Nahrávání</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Stahování</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Obecná nastavení</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Jazyk:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Skryté soubory:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Zahrnout skryté soubory a složky</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Rychlost přenosu zobrazovat v:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Další nastavení</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Soubor protokolu:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Otevřít umístění souboru protokolu</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Obnovit konfiguraci:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Odpojit účet</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Obecné</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Nahrávání</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Přetažením posuvníku změníte omezení rychlosti nahrávání:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Maximální počet současných nahrávání</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Přetažením posuvníku změníte omezení rychlosti stahování:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Maximální počet současných stahování</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Šířka pásma</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Plánované zálohování</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Spouštět zálohování:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Každý den</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Pracovní dny</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>O víkendech</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Vlastní</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Začátek (hh:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Plán</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Nastavení proxy</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Použít automatické nastavení proxy (doporučeno)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Nepoužívat proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Nastavit proxy ručně</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Název hostitele:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Pro tuto proxy použít ověření</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Uživatelské jméno:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Heslo:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Synchronizace</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Stahování</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Offline</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Ke službě se nelze připojit</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Zkontrolujte připojení a pak složku otevřete znovu.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Tato složka už ve vašem účtu není</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Mohla být přesunuta nebo smazána. Seznam ukazuje aktuální stav účtu.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Obsah složky se nepodařilo načíst</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Služba odpověděla chybou (%1). Zkuste to znovu za chvíli.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Ve vašem účtu nic neodpovídá hledání „%1“.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Odkaz na soubor se nepodařilo změnit</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Všechny soubory, které již byly z této složky nahrány, se přesunou do koše na našich serverech. Trvale je můžete smazat po přihlášení do %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Tím se odstraní všechna místní nastavení a zálohované složky. 

Pokud chcete %1 po obnovení dál používat, budete muset zálohované složky přidat znovu.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Nahráno %1 z %n souboru (%2 z %3)</numerusform>
            <numerusform>Nahráno %1 z %n souborů (%2 z %3)</numerusform>
            <numerusform>Nahráno %1 z %n souborů (%2 z %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Staženo %1 z %n souboru (%2 z %3)</numerusform>
            <numerusform>Staženo %1 z %n souborů (%2 z %3)</numerusform>
            <numerusform>Staženo %1 z %n souborů (%2 z %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Upozornit na dokončení přenosu</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatické průběžné zálohování (výchozí)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Změněno</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Sdíleno</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (ve složce %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Záloha</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Sdílená složka</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronizace</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>Zálohováno: %1</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>Nahráno z vaší synchronizované složky: %1</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>Přidáno do vaší synchronizované složky: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>Smazáno z vašeho účtu: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>Smazáno z vaší synchronizované složky: %1</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 se připojil(a) ke sdílené složce „%2“</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 opustil(a) sdílenou složku „%2“</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Složka „%1“ již není sdílená</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 vás pozval(a) do sdílené složky „%2“</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Připojili jste se ke sdílené složce „%1“</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Opustili jste sdílenou složku „%1“</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 soubor (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n soubor (%1)</numerusform>
            <numerusform>%n soubory (%1)</numerusform>
            <numerusform>%n souborů (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Chyba při hledání...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Podrobnosti o chybě</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Popis:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Cesta:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problém:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Zkusit znovu</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Chyby synchronizace</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 zjistil následující problémy se synchronizací</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Fotky</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Koš</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Procházet</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Naposledy změněno</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Naposledy nahráno</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Vytvořeno</translation>
    </message>
</context>
</TS>
