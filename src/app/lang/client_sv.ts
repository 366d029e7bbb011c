<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Ditt konto har låsts.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Uppdatera din betalningsinformation för att låsa upp det.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Uppdatera information</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Stäng %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Återställ klienten</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>De här mapparna finns inte: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>De här mappnamnen kan inte användas: %1</translation>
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
        <translation>Skicka programloggar</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 har upptäckt en krasch. Vill du skicka en kraschrapport till utvecklarna?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Skicka</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Ladda upp</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Skicka programloggar och felsökningsinformation till %1

Tryck på ”%2” för att skicka</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Vi laddar nu upp filerna som hör till kraschen. Du kan stänga den här dialogrutan utan att avbryta uppladdningen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Dölj</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Klart</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Enheten har tagits bort på servern.

För att kunna fortsätta måste programmets inställningar återställas.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>I kö</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Bekräftar</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Laddar ned</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Autentiseringsfel</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Klar</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filnamn</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Förlopp</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Hastighet</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
</context>
<context>
    <name>DownloadQueueModel</name>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Från</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Till</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Klara</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totalt</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Nedladdningsköer</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Här nedan visas alla nedladdningar du har startat.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Ogiltig kontrollsumma</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Bilden kan inte läsas</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Dölj</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Fel vid uppdatering av klienten</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Försöker igen...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Försöker igen om %n sekund</numerusform>
            <numerusform>Försöker igen om %n sekunder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n fil från %1</numerusform>
            <numerusform>%n filer från %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n mapp, %1 från %2</numerusform>
            <numerusform>%n mappar, %1 från %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fil</numerusform>
            <numerusform>%n filer</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Undantag</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Upp en nivå</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Verkställ ändringar</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Exkludera ”%1” från säkerhetskopieringen?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Exkludera %n objekt från säkerhetskopieringen?</numerusform>
            <numerusform>Exkludera %n objekt från säkerhetskopieringen?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Det som exkluderas säkerhetskopieras inte längre. Kopian i ditt konto kan ligga kvar som den är nu, eller flyttas till papperskorgen i ditt konto, där du kan återställa den under en tid.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Det som exkluderas säkerhetskopieras inte längre. Kopiorna i ditt konto kan ligga kvar som de är nu, eller flyttas till papperskorgen i ditt konto, där du kan återställa dem under en tid.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Behåll kopian i kontot</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Behåll kopiorna i kontot</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Flytta kopian till papperskorgen</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Flytta kopiorna till papperskorgen</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Verkställ ändringarna av undantagen?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Ändringarna du har gjort i det här fönstret har inte verkställts än.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Förkasta</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Mapp</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-fil</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Ändrad</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Avsluta helskärm</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nästa bild</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Föregående bild</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Bilden kan inte visas.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Sluta dela</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Dela</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Offentlig länk</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Hämtar länk...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Kopiera länk</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Ett fel uppstod när en offentlig länk skulle skapas. Försök igen </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Det gick inte att dela mappen</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Endast mappar i synkmappen kan delas.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Mappen du försökte dela ligger i den delade mappen ”%1”.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Mappen du försökte dela innehåller redan den delade mappen ”%1”.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Delade mappar kan inte ligga i varandra</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Mappen kunde inte delas. Den har ännu inte synkroniserats till servern.

Försök igen senare</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Sök efter uppdateringar</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Version %1 är klar att installera</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installera uppdatering</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Du har den senaste versionen!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Uppdaterad</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Arbetar</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausad</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Stoppar</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stoppad</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Behöver åtgärd</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Startar</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synkroniseringsproblem. Visa detaljer...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Uppladdningsproblem. Visa detaljer...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Hjälp och support</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Uppgradera konto</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Laddar upp %1 av %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Laddar ned %1 av %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Den här datorn har tagits bort från ditt konto</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 är offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Tjänsten kan inte nås. Säkerhetskopiering och synkronisering fortsätter när anslutningen är tillbaka.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Den säkerhetskopierade mappen ”%1” behöver åtgärd</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n säkerhetskopierad mapp behöver åtgärd: %1</numerusform>
            <numerusform>%n säkerhetskopierade mappar behöver åtgärd: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Laddar ned 1 mapp</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Laddar ned %1 mappar</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synkroniserar</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Kontrollerar säkerhetskopierade mappar</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausar...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Återuppta</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Ett fel uppstod</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Uppdateringen kunde inte installeras korrekt: %1
Hämta och installera den senaste versionen manuellt</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Synkroniseringen fortsätter inte förrän du återupptar %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Programfel i %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Synkroniseringen har stoppats</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Synkroniseringen har råkat ut för ett allvarligt fel</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 måste återställas</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>Appen %1 fungerar inte längre med ditt %2-konto</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Du använder en %1-app för att säkerhetskopiera och synkronisera dina filer, men ditt %2-konto fungerar inte längre med den här appen

Hämta en ny app för att fortsätta</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Återställ %1 och logga in med en annan användare</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Stäng programmet och hämta rätt app</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Klienten måste uppdateras</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Den här versionen av klienten har inaktiverats. Uppdatera.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Det gick inte att dela filen</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Filen hittades inte på servern</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Filen är delad!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Länken till den delade filen har kopierats till urklipp</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Fel i synkroniseringens inställningar.

Installationen slutfördes troligen inte.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Synkmappens statusfil lämnades orörd</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Något annat än en fil finns på %1 (till exempel en länk). %2 lämnar det orört och fortsätter att synkronisera; ta bort det så att %2 kan spara sin status där igen.</translation>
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
        <translation>Du måste välja ett annat namn för den säkerhetskopierade mappen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Prova namnet</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Namnet får inte vara tomt, ”.” eller ”..” och får inte innehålla ”/”. Skriv ett annat namn.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Det går inte att lägga till mappar för säkerhetskopiering när den är stoppad</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Mappen säkerhetskopieras redan</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Mappnamnet får inte vara tomt, ”.” eller ”..” eller innehålla ”/”</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Enhetens namn kan inte användas som mapp i tjänsten</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Mappen innehåller ett eller flera ogiltiga tecken</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Mappen innehåller ett ogiltigt tecken: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Namnet på den tillagda mappen får inte vara längre än 64 tecken</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Mappen ligger i din synkmapp och kan inte säkerhetskopieras. Alla filer och mappar i synkmappen laddas upp automatiskt och synkroniseras mellan alla dina registrerade enheter.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Sökvägen krockar med en befintlig säkerhetskopia: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Det gick inte att kontrollera serverns status innan mappen lades till. Försök igen senare</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Namnet vi försökte använda var ”%1”, men det namnet var redan upptaget</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Den säkerhetskopierade mappen %1 hittas inte; dess säkerhetskopia behålls som den var. Säkerhetskopieringen fortsätter när mappen är tillbaka.</translation>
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
        <translation>Uppdatering tillgänglig</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Skaffa den helt nya %1-appen för %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Ladda ned &amp;&amp; installera</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Ladda ned &amp;&amp; installera</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Inte nu</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>sökvägen ligger inte i sin mapp</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>en mapp i sökvägen är en länk</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>objektet är en länk</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>en mapp i sökvägen är inte en mapp</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>objektet är inte en vanlig fil</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>filen har andra hårda länkar</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>filen tillhör en annan användare</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>objektet ändrades medan det lästes</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>objektet finns inte</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>systemet vägrade</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Tidsgränsen för socketåtgärden överskreds</translation>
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
        <translation>&amp;Avbryt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Stäng</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Spara</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Anslutningen stängdes</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Anslutningen nekades</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Värden %1 hittades inte</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL-handskakningen misslyckades</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Osäker omdirigering</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Proxyn kräver autentisering</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Proxyn nekade anslutningen</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Anslutningen till proxyn nekades</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>För många omdirigeringar</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Åtgärden avbröts</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Fel vid överföring av %1 – servern svarade: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Det gick inte att ta bort filen.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Det gick inte att ta bort mappen.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Ditt %1-konto är fullt.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Det gick inte att ladda ned filen.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Det finns inget ledigt utrymme på enheten.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Okänt fel %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Nedladdningen är klar!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Skrivbord</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 fil ( %2 )</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>byte</translation>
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
        <translation>%1 sekund(er)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minut(er), %2 sekund(er)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 timme/timmar %2 minut(er), %3 sekund(er)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 dag(ar), %2 timme/timmar </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 dag</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dagar</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 timme</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 timmar</translation>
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
        <translation>Vilken sekund som helst</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 sekund</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 sekunder</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Rensa</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Det går inte att avbryta nedladdningskön när den är pausad</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Om %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Användarvillkor</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Ta bort ”%1” från säkerhetskopieringen?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Mappen finns kvar på datorn. Säkerhetskopieringen av den upphör och den tas bort från ditt konto.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Ta bort från säkerhetskopiering</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Lägg till ”%1” i säkerhetskopieringen?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Allt i mappen laddas upp till ditt konto och hålls uppdaterat.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Lägg till i säkerhetskopiering</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Borttagna mappar</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Följande säkerhetskopierade mappar kunde inte skapas och togs bort:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Borttagen</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Obegränsad</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>inga filer</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Visa kraschrapporteraren</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Öppna loggfilens plats</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausad</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Ansluter till servern...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Konto: %1 | %2 använt</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Ditt konto är låst</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Inte nu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Vi kan inte förnya ditt abonnemang och du kan inte längre ladda upp nya filer</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Det finns ett problem med ditt betalkort och vi kan inte förnya ditt abonnemang. Ditt konto är nu låst och du kan inte ladda upp några nya filer.

Uppdatera din faktureringsinformation och registrera ett nytt betalkort för att låsa upp kontot och fortsätta ditt %1-abonnemang.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Byt betalkort</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Ditt abonnemang har gått ut och du kan inte längre ladda upp nya filer</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Ditt abonnemang har gått ut. Ditt konto är låst och du kan inte ladda upp några nya filer.

Uppgradera ditt abonnemang och registrera ett betalkort för att låsa upp kontot och fortsätta ditt %1-abonnemang.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Registrera betalkort</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Ditt %1-företagskonto är fullt och du kan inte längre ladda upp nya filer</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Ditt %1-företagskonto är fullt och du kan inte längre ladda upp nya filer. Kontakta administratören för ditt %1-företagskonto.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Ditt konto är låst eftersom användarvillkoren har brutits</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Ditt konto är låst eftersom användarvillkoren har brutits. Kontakta &lt;a href=&quot;%1&quot;&gt;%2-supporten&lt;/a&gt; för mer information och för att få kontot upplåst.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Vi kan inte förnya ditt abonnemang och ditt konto är nu låst</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Vi kan inte förnya ditt abonnemang med det registrerade betalkortet och ditt konto har låsts.

För att komma åt dina filer och fortsätta ditt %1-abonnemang uppdaterar du din faktureringsinformation och registrerar ett nytt betalkort för att låsa upp kontot.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Ditt abonnemang har gått ut och ditt konto är nu låst.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Ditt abonnemang har gått ut och ditt konto är låst.

För att komma åt dina filer och fortsätta ditt %1-abonnemang uppgraderar du abonnemanget och registrerar ett betalkort för att låsa upp kontot.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Det gick inte att ladda ned filen: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beskrivning</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Sökväg</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Det gick inte att byta namn på mappen till ett namn som %1 godtar. Mappen kan vara öppen i ett annat program. Försök att stänga programmet.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Det gick inte att byta namn på filen till ett namn som %1 godtar. Filen kan vara öppen i ett annat program. Försök att stänga programmet.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Mappnamnet slutar med blanksteg</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Filnamnet slutar med blanksteg</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Mappnamnet innehåller ASCII-tecken som inte stöds</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Filnamnet innehåller ASCII-tecken som inte stöds</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Mappnamnet har en teckenkodning som inte stöds</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Filnamnet har en teckenkodning som inte stöds</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Ogiltigt tecken i mappnamnet</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Ogiltigt tecken i filnamnet</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Mappen har bytt namn i ditt konto</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Filen har bytt namn i ditt konto</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Namnet innehåller tecken som %1 inte godtar, och det gick inte att byta namn i ditt konto. Byt namn där för att få den här.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Namnet innehåller tecken som %1 inte godtar: den fick namnet ”%2” i ditt konto och finns här under det namnet.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n fil ( %1 )</numerusform>
            <numerusform>%n filer ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Det gick inte att ladda upp filen.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>kontakta supporten</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Filen kunde inte tas bort. Den kan vara öppen i ett annat program på datorn. Om du stänger programmet kan %1 ta bort filen.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Mappen kunde inte tas bort. Den kan innehålla en fil som är öppen i ett annat program på datorn. Om du stänger programmet kan %1 ta bort mappen.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Filen kunde inte laddas upp. Uppladdningen görs om automatiskt. Om problemet kvarstår kan du %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Ditt %1-konto är fullt och du behöver uppgradera ditt abonnemang för att kunna fortsätta ladda upp filer. Gå till dina %2 för att uppgradera.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>kontoinställningar</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Det gick inte att ladda ned filen från servern. Nedladdningen görs om automatiskt. Om problemet kvarstår kan du %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Det gick inte att ladda ned filen från servern. Filen kan vara tillfälligt otillgänglig, och nedladdningen görs om automatiskt. Om problemet kvarstår kan du %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Filen kunde inte laddas ned eftersom enheten eller hårddisken är full. Filen laddas inte ned förrän du har frigjort tillräckligt med utrymme.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 fil (%1) har laddats ned till %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n fil (%1) har laddats ned till %2</numerusform>
            <numerusform>%n filer (%1) har laddats ned till %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 och %n till</numerusform>
            <numerusform>%1 och %n till</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 fil fanns redan: den nedladdade ligger bredvid, som %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 fil fanns redan: den nedladdade ligger bredvid, med ”(Conflicted)” i namnet.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n fil fanns redan: den nedladdade ligger bredvid, som %1.</numerusform>
            <numerusform>%n filer fanns redan: de nedladdade ligger bredvid, som %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n fil fanns redan: den nedladdade ligger bredvid, med ”(Conflicted)” i namnet.</numerusform>
            <numerusform>%n filer fanns redan: de nedladdade ligger bredvid, med ”(Conflicted)” i namnen.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 fil kunde inte laddas ned.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n fil kunde inte laddas ned.</numerusform>
            <numerusform>%n filer kunde inte laddas ned.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Mappen %1 kan inte läsas, så dess innehåll säkerhetskopieras inte.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 mappar kan inte läsas, så deras innehåll säkerhetskopieras inte: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Mappen %1 är tom nu; dess säkerhetskopia behåller de %2 filer som mappen innehöll tills du väljer om säkerhetskopian ska följa mappen.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>%1 filer har försvunnit ur mappen %2 på en gång; dess säkerhetskopia behåller dem tills du väljer om säkerhetskopian ska följa mappen.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Borttagningar väntar tills %1 har laddats upp. Tjänsten fortsätter att neka filen; tills den är uppladdad tas ingenting som har försvunnit ur mappen %2 bort från dess säkerhetskopia.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Borttagningar väntar tills %1 och 1 annan fil har laddats upp. Tjänsten fortsätter att neka dem; tills de är uppladdade tas ingenting som har försvunnit ur mappen %2 bort från dess säkerhetskopia.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Borttagningar väntar tills %1 och %n annan fil har laddats upp. Tjänsten fortsätter att neka dem; tills de är uppladdade tas ingenting som har försvunnit ur mappen %2 bort från dess säkerhetskopia.</numerusform>
            <numerusform>Borttagningar väntar tills %1 och %n andra filer har laddats upp. Tjänsten fortsätter att neka dem; tills de är uppladdade tas ingenting som har försvunnit ur mappen %2 bort från dess säkerhetskopia.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Konto: %1 | %2 använt (kontot är låst)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Konto: %1 | %2 av %3 använt</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Pausad</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Kontot kunde inte läsas, så dess synkmapp kunde inte konfigureras.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Synkmappen i ditt konto kan inte läsas (%1). Ingenting ändras på någon av sidorna förrän den kan läsas igen.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Mappen kan inte läsas</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Kvarhållna: %1 filer borttagna här</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Kvarhållna: %1 filer borttagna i ditt konto</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Synkmappen finns inte där</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkmappen saknas</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Listan över dina filer är för stor</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 kan inte läsa den här mappen (%2). Ingenting i den synkroniseras, och ingenting i den tas bort på någon av sidorna, förrän den kan läsas igen: kontrollera mappens behörigheter, eller om disken den ligger på är ansluten.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 av de %2 filerna i din synkmapp har tagits bort här, större delen av innehållet. %3 har inte tagit bort dem i ditt konto: välj om de ska tas bort där också, eller hämtas tillbaka hit.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 av de %2 filerna i din synkmapp har tagits bort i ditt konto, större delen av innehållet. %3 har inte tagit bort dem här: välj om de ska tas bort här också (de flyttas till papperskorgen), eller skickas till ditt konto igen.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Synkmappen är tom och innehåller inte den status som %1 sparar i den: disken den ligger på är kanske inte ansluten. Ingenting tas bort på någon av sidorna; synkroniseringen fortsätter när filerna är tillbaka.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Synkmappen finns inte längre. Ingenting tas bort på någon av sidorna. Välj mappen igen för att fortsätta synkronisera.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Listan över filerna i ditt konto är större än %1 MB, mer än den här datorn klarar av. Synkroniseringen jämför ingenting med den och ändrar ingenting förrän den är mindre.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Namnet på %1 är inte giltig UTF-8, så det säkerhetskopieras inte: byt namn på det för att säkerhetskopiera det.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 namn är inte giltig UTF-8, så de säkerhetskopieras inte: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Namnet är inte giltig UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 kan inte synkronisera det här objektet: dess namn är inte giltig UTF-8-text, som ditt konto inte kan rymma. Det förblir som det är här, och ingenting av det skickas till ditt konto. Byt namn på det för att synkronisera det.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>namnet är för långt för den här datorn (%1 byte, högst %2)</translation>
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
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nej</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Försök igen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorera</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Verkställ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hjälp</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 startades i pausat läge</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Startar %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Uppgraderar programmet...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Det kan ta en stund beroende på hur stor din säkerhetskopia är</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Utför underhåll...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Det kan ta lång tid beroende på hur stor din säkerhetskopia är</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Bekräftar säkerhetskopian...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Säkerhetskopieringen fortsätter inte förrän du %1 återupptar %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Laddar ned den senaste versionen av %1. Vänta...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Välj en annan mapp</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 kan inte vara synkmappen: välj en egen mapp för den.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Välj synkmappen</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkmappen saknas</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Många filer har tagits bort</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Ingenting har tagits bort: %1 väntar på ditt svar.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>och %1 till</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Filer borttagna i synkmappen</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 av de %2 filerna i din synkmapp har tagits bort på den här datorn.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Det är större delen av mappens innehåll, så %1 har inte tagit bort dem i ditt konto. Vill du ta bort dem i ditt konto också, eller hämta tillbaka dem hit från ditt konto?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Ta bort dem i kontot</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Hämta tillbaka dem hit</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Filer borttagna i ditt konto</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 av de %2 filerna i din synkmapp har tagits bort i ditt %3-konto.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Det är större delen av mappens innehåll, så %1 har inte tagit bort dem på den här datorn. Vill du ta bort dem här också (de flyttas till papperskorgen), eller skicka dem till ditt konto igen?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Ta bort dem här</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Skicka dem till kontot igen</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Synkmappen %1 saknas.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Den kan ha flyttats, bytt namn eller tagits bort. Ingenting har tagits bort i ditt %1-konto. Välj mappen igen (eller en ny) för att fortsätta synkronisera: innehållet i ditt konto hämtas in i den, och ingenting i den går förlorat.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Välj mappen...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Bestäm &amp;senare</translation>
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
        <translation>installeras automatiskt om %d sekunder</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Starta om</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Inte nu</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Ny version</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 version %2 finns tillgänglig</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Den nya versionen har laddats ned och är klar att installera</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionsinformation</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Starta om %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Uppdateringen väntar på dig. Det här fönstret stängs om %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Uppdateringen väntar till senare</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n sekund</numerusform>
            <numerusform>%n sekunder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UploadErrorWidget</name>
    <message>
        <source>Upload errors</source>
        <translation>Uppladdningsfel</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Alla uppladdningsfel visas nedan. De försöks igen automatiskt, men du kan också försöka igen manuellt med knappen ”Försök igen”</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Försök igen</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>I kö</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Beräknar kontrollsumma</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Kontrollsumma beräknad</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Väntar på kontrollsumma</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Förbereder</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Förberedd</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Laddar upp</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Uppladdad</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Ändrades under uppladdningen</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filnamn</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Förlopp</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Hastighet</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Klara</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Säkerhetskopierad mapp tömd</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>%1 filer har försvunnit ur den säkerhetskopierade mappen ”%2”.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Behåll säkerhetskopian: filerna finns kvar i din säkerhetskopia, där du kan återställa dem.
Låt den följa med: filerna tas bort från din säkerhetskopia också.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Behåll säkerhetskopian</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Låt den följa med</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Ditt konto är låst</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Den här datorn har tagits bort från ditt konto</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Inställningarna för %1 måste återställas</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Återställ</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Det gick inte att läsa in inställningarna för installationsguiden</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Det gick inte att starta kommunikationen med installationsguiden</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Det gick inte att starta installationsguiden</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Installationsguiden skickade ett för stort meddelande</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Installationsguiden kraschade</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Vill du starta om den?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Starta om installationen</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Avsluta %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Mappen %1 är inte en absolut sökväg.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Mappen %1 är inte en korrekt sökväg.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Mappnamnet innehåller ett styrtecken.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Mappens sökväg är för lång.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Mappen %1 kan inte användas.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Logga in först.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Det här hör inte till den nya inloggningen.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Ingen token skapades</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Det gick inte att hämta giltiga användaruppgifter med sessionens token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Det gick inte att hämta giltiga användaruppgifter: sessionens token är ogiltig</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Fel vid auktoriseringen</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Du har loggat in med ett annat konto och %1 kunde inte ställa om klienten. Installationen börjar om</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Det gick inte att spara synkroniseringsinställningarna.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Högst %n säkerhetskopierad mapp kan väljas.</numerusform>
            <numerusform>Högst %n säkerhetskopierade mappar kan väljas.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 är inte konfigurerat än</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 är utloggat</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Installationen stängdes innan den var klar. Välj ”Öppna” i menyn för %1, eller starta %1 igen, för att slutföra den.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Säkerhetskopiering och synkronisering väntar tills du loggar in igen. Välj ”Öppna” i menyn för %1, eller starta %1 igen, för att logga in.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Synkmappen kunde inte skapas i ditt konto: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Starta nedladdning</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Väntar på servern</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Förbereder nedladdningen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändra</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Välj var nedladdningen ska sparas:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Vissa mappar kunde inte läsas</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Klar att laddas ned!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Välj en mapp att spara nedladdningen i</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Det går inte att ladda ned till synkmappen</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Det gick inte att läsa diskutrymmet från systemet</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Väntar på databasen...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Startar nedladdningen</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Nedladdningen kunde inte förberedas</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Bearbetar... %n fil, hittills %1</numerusform>
            <numerusform>Bearbetar... %n filer, hittills %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Beräknar ledigt utrymme...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Platsen finns inte. Det går inte att beräkna ledigt utrymme...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n fil, %1</numerusform>
            <numerusform>%n filer, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Ledigt utrymme på den valda platsen: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Nästa bild</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Föregående bild</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Versionshistorik</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Vi sparar de 5 senaste versionerna av filen.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Ingen förhandsvisning</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Ladda ned</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Sluta dela</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Dela</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Dra mappar hit</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>eller klicka på ”Lägg till mapp”</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>för att säkerhetskopiera dina filer</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Varning: ett undantag hindrar säkerhetskopieringen av mappen.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Hittades inte</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Säkerhetskopiering avbruten</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Förbereder genomsökning...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Söker igenom...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Ditt konto är låst eftersom användarvillkoren har brutits </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Ditt konto är låst</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( högerklicka för att visa )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Lägger till...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Skapar på servern...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Genomsökning i kö...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Nästa säkerhetskopiering @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stoppad</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Stoppar...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Tar bort...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Allt är bra</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Vilar</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Uppdaterad</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Uppladdat %1 / %n fil</numerusform>
            <numerusform>Uppladdat %1 / %n filer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n fel</numerusform>
            <numerusform>%n fel</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Uppladdat %1 / %2 filer</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausad</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausar...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Återupptar...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausar...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Ditt konto är fullt</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synk</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Hantera nedladdningar...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Säkerhetskopiering</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Överföringar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Kör i</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Obegränsad</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Aktivera %1-synkmappen på den här datorn</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkronisera %1 till den här datorn</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkmappens plats</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändra...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Visa detaljerad filinformation</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Markera alla</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Starta %1 vid inloggning</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Vid start: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Återuppta %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Pausa %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Köp mer lagring</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Uppgradera konto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Uppdatera nu</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Ladda ned</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Dela fil</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Kopiera offentlig länk</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Listan över %1 är för stor</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Ladda ned ”%1”</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Sluta dela fil</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Du har valt att ladda ned flera filer med samma namn:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Du måste ladda ned dem var för sig och till en mapp där ingen fil med det namnet finns</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Det går inte att säkerhetskopiera mappen</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Ditt konto har skrivlåsts</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Visa fel</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Välj en mapp att säkerhetskopiera</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Vill du verkligen ta bort den här mappen från säkerhetskopieringen?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Sök igenom ”%1”</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Exkludera undermappar i ”%1”</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Ta bort ”%1”</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Återuppta säkerhetskopieringen av ”%1”</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Avbryt säkerhetskopieringen av ”%1”</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 stötte på ett fel när mappen skulle läggas till i säkerhetskopieringen</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Det gick inte att spara scheman</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Vill du verkligen återställa %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Kontrollerar proxyinställningarna...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Verkställ</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Det gick inte att ansluta till proxyn</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Kontrollera proxyinställningarna och försök igen</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Proxyinställningarna fungerar</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Klienten kunde nå servern med de här proxyinställningarna</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ogiltig plats</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Synkmappen kan inte ligga i en säkerhetskopierad mapp</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Ogiltig synkmapp</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Synkmappen kan inte ligga i installationsmappen</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Välj var synkmappen ska ligga</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Det gick inte att utföra åtgärden</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Synkmappen måste ligga på en intern enhet</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Det gick inte att flytta synkmappen</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n fil kunde inte laddas upp.

Uppgradera ditt konto för att slutföra säkerhetskopieringen.</numerusform>
            <numerusform>%n filer kunde inte laddas upp.

Uppgradera ditt konto för att slutföra säkerhetskopieringen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Ladda ned den valda filen eller mappen</numerusform>
            <numerusform>Ladda ned de %n valda filerna och mapparna</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Lägg till mapp</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ta bort mapp</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exkludera</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Starta nedladdning</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Uppladdningar</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Nedladdningar</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Allmänna inställningar</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Språk:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Dolda filer:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Ta med dolda filer och mappar</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Visa överföringshastighet i:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Övriga inställningar</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Loggfil:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Öppna loggfilens plats</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Återställ inställningarna:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Koppla från kontot</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uppladdningar</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Dra i reglaget för att ändra gränsen för uppladdning:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Högsta antal samtidiga uppladdningar</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Dra i reglaget för att ändra gränsen för nedladdning:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Högsta antal samtidiga nedladdningar</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bandbredd</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Schemalagd säkerhetskopiering</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Kör säkerhetskopiering:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Varje dag</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Vardagar</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Helger</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Anpassat</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Start (tt:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(tt:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxyinställningar</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Använd automatiska proxyinställningar (rekommenderas)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Använd ingen proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Ange proxyinställningar manuellt</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Värdnamn:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Använd autentisering för den här proxyn</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Användarnamn:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Lösenord:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Synk</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Nedladdningar</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Offline</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Tjänsten kan inte nås</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Kontrollera anslutningen och öppna sedan mappen igen.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Den här mappen finns inte längre i ditt konto</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Den kan ha flyttats eller tagits bort. Listan visar kontot som det är nu.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Mappens innehåll kunde inte visas</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Tjänsten svarade med ett fel (%1). Försök igen om en stund.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Ingenting i ditt konto matchar ”%1”.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Filens länk kunde inte ändras</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Filer som redan har laddats upp från mappen flyttas till papperskorgen på våra servrar. Du kan ta bort dem permanent genom att logga in på %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Alla lokala inställningar och säkerhetskopierade mappar tas bort. 

Om du vill fortsätta använda %1 efter återställningen måste du lägga till dina säkerhetskopierade mappar igen.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Uppladdat %1 av %n fil (%2 av %3)</numerusform>
            <numerusform>Uppladdat %1 av %n filer (%2 av %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Nedladdat %1 av %n fil (%2 av %3)</numerusform>
            <numerusform>Nedladdat %1 av %n filer (%2 av %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Avisera när en överföring är klar</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatisk kontinuerlig säkerhetskopiering (standard)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Ändrad</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Delad</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (i %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Säkerhetskopiering</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Delad mapp</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synk</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 säkerhetskopierade</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 uppladdade från din synkmapp</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 tillagda i din synkmapp</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 borttagna från ditt konto</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 borttagna från din synkmapp</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 gick med i den delade mappen ”%2”</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 lämnade den delade mappen ”%2”</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Mappen ”%1” är inte längre delad</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 bjöd in dig till den delade mappen ”%2”</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Du gick med i den delade mappen ”%1”</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Du lämnade den delade mappen ”%1”</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 fil (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n fil (%1)</numerusform>
            <numerusform>%n filer (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Fel vid sökningen...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Felinformation</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beskrivning:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Sökväg:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problem:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Försök igen</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synkroniseringsfel</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 har upptäckt följande synkroniseringsproblem</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Foton</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papperskorg</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkiv</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navigera</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Storlek</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Senast ändrad</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Senast uppladdad</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versioner</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Skapad</translation>
    </message>
</context>
</TS>
