<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Kontoen din er låst.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Oppdater betalingsinformasjonen din for å låse den opp.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Oppdater informasjon</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Lukk %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Tilbakestill klienten</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Disse mappene finnes ikke: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Disse mappenavnene kan ikke brukes: %1</translation>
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
        <translation>Send programlogger</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 har oppdaget et krasj. Vil du sende en krasjrapport til utviklerne?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Last opp</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Send programlogger og feilsøkingsinformasjon til %1

Trykk på «%2» for å sende</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Vi laster nå opp filene som hører til krasjet. Du kan lukke dette vinduet uten å avbryte opplastingen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Skjul</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Ferdig</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Enheten er slettet på serveren.

For å kunne fortsette må programmets konfigurasjon tilbakestilles.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Tilbakestill</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>I kø</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Bekrefter</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Laster ned</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Autentiseringsfeil</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fullført</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filnavn</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fremdrift</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Hastighet</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Størrelse</translation>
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
        <translation>Fra</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Til</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fullført</translation>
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
        <translation>Nedlastingskøer</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Her er en liste over alle nedlastingene du har startet.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Ugyldig kontrollsum</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Bildet kan ikke leses</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Skjul</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Feil ved oppdatering av klienten</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Prøver igjen ...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Prøver igjen om %n sekund</numerusform>
            <numerusform>Prøver igjen om %n sekunder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n fil fra %1</numerusform>
            <numerusform>%n filer fra %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n mappe, %1 fra %2</numerusform>
            <numerusform>%n mapper, %1 fra %2</numerusform>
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
        <translation>%1 – Unntak</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Ett nivå opp</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Bruk endringene</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Vil du utelate «%1» fra sikkerhetskopieringen?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Vil du utelate %n element fra sikkerhetskopieringen?</numerusform>
            <numerusform>Vil du utelate %n elementer fra sikkerhetskopieringen?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Det som utelates, sikkerhetskopieres ikke lenger. Kopien i kontoen din kan bli liggende der slik den er nå, eller flyttes til papirkurven i kontoen din, der du kan gjenopprette den en stund.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Det som utelates, sikkerhetskopieres ikke lenger. Kopiene i kontoen din kan bli liggende der slik de er nå, eller flyttes til papirkurven i kontoen din, der du kan gjenopprette dem en stund.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Behold kopien i kontoen</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Behold kopiene i kontoen</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Flytt kopien til papirkurven</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Flytt kopiene til papirkurven</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Vil du bruke endringene i unntakene?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Endringene du har gjort i dette vinduet, er ikke tatt i bruk ennå.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Forkast</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Mappe</translation>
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
        <translation>Navn</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Størrelse</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Endret</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Avslutt fullskjerm</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Neste bilde</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Forrige bilde</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Bildet kan ikke vises.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Slutt å dele</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Del</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Offentlig lenke</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Henter lenke ...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Kopier lenke</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Det oppstod en feil da en offentlig lenke skulle opprettes. Prøv igjen </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Kunne ikke dele mappen</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Bare mapper i synkroniseringsmappen kan deles.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Mappen du prøvde å dele, ligger i den delte mappen «%1».</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Mappen du prøvde å dele, inneholder allerede den delte mappen «%1».</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Delte mapper kan ikke ligge inni hverandre</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Mappen kunne ikke deles fordi den ennå ikke er synkronisert til serveren.

Prøv igjen senere</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Se etter oppdateringer</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Versjon %1 er klar til å installeres</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installer oppdatering</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Du har siste versjon!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Oppdatert</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Arbeider</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>På pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Setter på pause</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Frakoblet</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Stopper</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stoppet</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Trenger tilsyn</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Starter</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synkroniseringsproblem. Vis detaljer ...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Opplastingsproblem. Vis detaljer ...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åpne</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Hjelp og støtte</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Oppgrader konto</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avslutt</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Laster opp %1 av %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Laster ned %1 av %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Denne datamaskinen er fjernet fra kontoen din</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 er frakoblet</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Tjenesten kan ikke nås. Sikkerhetskopiering og synkronisering fortsetter når forbindelsen er tilbake.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Den sikkerhetskopierte mappen «%1» trenger tilsyn</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n sikkerhetskopiert mappe trenger tilsyn: %1</numerusform>
            <numerusform>%n sikkerhetskopierte mapper trenger tilsyn: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Laster ned 1 mappe</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Laster ned %1 mapper</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synkroniserer</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Kontrollerer sikkerhetskopierte mapper</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Setter på pause ...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Gjenoppta</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Det oppstod en feil</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Oppdateringen kunne ikke installeres riktig: %1
Last ned og installer den nyeste versjonen manuelt</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Synkroniseringen fortsetter ikke før du gjenopptar %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Programfeil i %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Synkroniseringen har stoppet</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Synkroniseringen har støtt på en alvorlig feil</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 må tilbakestilles</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>%1-appen fungerer ikke lenger med %2-kontoen din</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Du bruker en %1-app til å sikkerhetskopiere og synkronisere filene dine, men %2-kontoen din fungerer ikke lenger med denne appen

Last ned en ny app for å fortsette</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Tilbakestill %1 og logg inn som en annen bruker</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Lukk programmet og last ned riktig app</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Klienten må oppdateres</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Denne versjonen av klienten er deaktivert. Oppdater den.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Kunne ikke dele filen</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Filen ble ikke funnet på serveren</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Filen er delt!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Lenken til den delte filen er kopiert til utklippstavlen</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Feil i synkroniseringens konfigurasjon.

Oppsettet ble sannsynligvis ikke fullført.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Tilstandsfilen til synkroniseringsmappen ble latt være som den er</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Det ligger noe annet enn en fil på %1 (for eksempel en lenke). %2 lar det være og fortsetter å synkronisere; fjern det, så kan %2 igjen lagre tilstanden sin der.</translation>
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
        <translation>Du må velge et annet navn på den sikkerhetskopierte mappen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Prøv navnet</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Navnet kan ikke være tomt, «.» eller «..» og kan ikke inneholde «/». Skriv inn et annet navn.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Kan ikke legge til mapper i sikkerhetskopieringen når den er stoppet</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Mappen sikkerhetskopieres allerede</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Mappenavnet kan ikke være tomt, «.» eller «..» eller inneholde «/»</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Enhetsnavnet kan ikke brukes som mappe i tjenesten</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Mappen inneholder ett eller flere ugyldige tegn</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Mappen inneholder et ugyldig tegn: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Navnet på mappen som legges til, kan ikke være lengre enn 64 tegn</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Mappen ligger i synkroniseringsmappen din og kan ikke sikkerhetskopieres. Alle filer og mapper i synkroniseringsmappen lastes opp automatisk og synkroniseres mellom alle de registrerte enhetene dine.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Banen er i konflikt med en eksisterende sikkerhetskopi: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Kunne ikke kontrollere serverens status før mappen ble lagt til. Prøv igjen senere</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Vi prøvde å bruke navnet «%1», men det navnet var allerede tatt</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Finner ikke den sikkerhetskopierte mappen %1; sikkerhetskopien av den beholdes som den var. Sikkerhetskopieringen fortsetter når mappen er tilbake.</translation>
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
        <translation>Oppdatering tilgjengelig</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Få den helt nye %1-appen for %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Last ned &amp;&amp; installer</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Last ned &amp;&amp; installer</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nå</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>banen ligger ikke i mappen sin</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>en mappe i banen er en lenke</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>elementet er en lenke</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>en mappe i banen er ikke en mappe</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>elementet er ikke en vanlig fil</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>filen har andre harde lenker</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>filen tilhører en annen bruker</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>elementet ble endret mens det ble lest</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>elementet finnes ikke</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>systemet avviste</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Tidsavbrudd for sokkeloperasjonen</translation>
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
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lagre</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Tilkoblingen ble lukket</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Tilkoblingen ble avvist</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Fant ikke verten %1</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL-håndtrykket mislyktes</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Usikker omdirigering</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Proxyen krever autentisering</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Proxyen avviste tilkoblingen</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Tilkoblingen til proxyen ble avvist</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>For mange omdirigeringer</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Handlingen ble avbrutt</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Feil ved overføring av %1 – serveren svarte: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Kunne ikke slette filen.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Kunne ikke slette mappen.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>%1-kontoen din er full.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Kunne ikke laste ned filen.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Det er ikke ledig plass på enheten.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Ukjent feil %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Nedlastingen er fullført!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumenter</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Skrivebord</translation>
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
        <translation>%1 minutt(er), %2 sekund(er)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 time(r) %2 minutt(er), %3 sekund(er)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 dag(er), %2 time(r) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 dag</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dager</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 time</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 timer</translation>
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
        <translation>Når som helst</translation>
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
        <translation>Tøm</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Nedlastingskøen kan ikke avbrytes mens den er satt på pause</translation>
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
        <translation>Vilkår for bruk</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versjon %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Vil du fjerne «%1» fra sikkerhetskopieringen?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Mappen blir liggende på datamaskinen. Sikkerhetskopieringen av den stopper, og den fjernes fra kontoen din.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Fjern fra sikkerhetskopiering</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Vil du legge til «%1» i sikkerhetskopieringen?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Alt i mappen lastes opp til kontoen din og holdes oppdatert.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Legg til i sikkerhetskopiering</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Slettede mapper</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Følgende sikkerhetskopierte mapper kunne ikke opprettes og ble slettet:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Slettet</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ubegrenset</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>ingen filer</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Vis krasjrapportering</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Åpne loggfilens plassering</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>På pause</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Kobler til serveren ...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Konto: %1 | %2 brukt</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Kontoen din er låst</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nå</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Vi kan ikke fornye abonnementet ditt, og du kan ikke lenger laste opp nye filer</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Det er et problem med betalingskortet ditt, og vi kan ikke fornye abonnementet. Kontoen din er nå låst, og du kan ikke laste opp nye filer.

Oppdater faktureringsinformasjonen din og registrer et nytt betalingskort for å låse opp kontoen og fortsette %1-abonnementet.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Bytt betalingskort</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Abonnementet ditt har utløpt, og du kan ikke lenger laste opp nye filer</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Abonnementet ditt har utløpt. Kontoen din er låst, og du kan ikke laste opp nye filer.

Oppgrader abonnementet og registrer et betalingskort for å låse opp kontoen og fortsette %1-abonnementet.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Registrer betalingskort</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>%1-bedriftskontoen din er full, og du kan ikke lenger laste opp nye filer</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>%1-bedriftskontoen din er full, og du kan ikke lenger laste opp nye filer. Kontakt administratoren for %1-bedriftskontoen din.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Kontoen din er låst på grunn av brudd på vilkårene</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Kontoen din er låst på grunn av brudd på vilkårene. Kontakt &lt;a href=&quot;%1&quot;&gt;%2-kundestøtte&lt;/a&gt; for å få vite mer og få kontoen låst opp.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Vi kan ikke fornye abonnementet ditt, og kontoen din er nå låst</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Vi kan ikke fornye abonnementet ditt med det registrerte betalingskortet, og kontoen din er låst.

For å få tilgang til filene dine og fortsette %1-abonnementet må du oppdatere faktureringsinformasjonen og registrere et nytt betalingskort for å låse opp kontoen.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Abonnementet ditt har utløpt, og kontoen din er nå låst.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Abonnementet ditt har utløpt, og kontoen din er låst.

For å få tilgang til filene dine og fortsette %1-abonnementet må du oppgradere abonnementet og registrere et betalingskort for å låse opp kontoen.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Kunne ikke laste ned filen: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beskrivelse</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Mappen kunne ikke gis et navn som %1 godtar. Mappen kan være åpen i et annet program. Prøv å lukke programmet.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Filen kunne ikke gis et navn som %1 godtar. Filen kan være åpen i et annet program. Prøv å lukke programmet.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Mappenavnet slutter med mellomrom</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Filnavnet slutter med mellomrom</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Mappenavnet inneholder ASCII-tegn som ikke støttes</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Filnavnet inneholder ASCII-tegn som ikke støttes</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Mappenavnet har en tegnkoding som ikke støttes</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Filnavnet har en tegnkoding som ikke støttes</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Ugyldig tegn i mappenavnet</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Ugyldig tegn i filnavnet</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Mappen har fått nytt navn i kontoen din</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Filen har fått nytt navn i kontoen din</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Navnet inneholder tegn som %1 ikke godtar, og det kunne ikke endres i kontoen din. Gi den nytt navn der for å få den hit.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Navnet inneholder tegn som %1 ikke godtar: den fikk navnet «%2» i kontoen din og ligger her under det navnet.</translation>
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
        <translation>Kunne ikke laste opp filen.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>kontakte kundestøtte</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Filen kunne ikke slettes. Den kan være åpen i et annet program på datamaskinen. Hvis du lukker programmet, kan %1 slette filen.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Mappen kunne ikke slettes. Den kan inneholde en fil som er åpen i et annet program på datamaskinen. Hvis du lukker programmet, kan %1 slette mappen.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Filen kunne ikke lastes opp. Opplastingen prøves på nytt automatisk. Hvis problemet vedvarer, kan du %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>%1-kontoen din er full, og du må oppgradere abonnementet for å kunne fortsette å laste opp filer. Gå til %2 for å oppgradere.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>kontoinnstillingene</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Kunne ikke laste ned filen fra serveren. Nedlastingen prøves på nytt automatisk. Hvis problemet vedvarer, kan du %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Kunne ikke laste ned filen fra serveren. Den kan være midlertidig utilgjengelig, og nedlastingen prøves på nytt automatisk. Hvis problemet vedvarer, kan du %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Filen kunne ikke lastes ned fordi enheten eller harddisken er full. Filen lastes ikke ned før du har frigjort nok plass.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 fil (%1) ble lastet ned til %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n fil (%1) ble lastet ned til %2</numerusform>
            <numerusform>%n filer (%1) ble lastet ned til %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 og %n til</numerusform>
            <numerusform>%1 og %n til</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 fil fantes allerede: den nedlastede ligger ved siden av den, som %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 fil fantes allerede: den nedlastede ligger ved siden av den, med «(Conflicted)» i navnet.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n fil fantes allerede: den nedlastede ligger ved siden av den, som %1.</numerusform>
            <numerusform>%n filer fantes allerede: de nedlastede ligger ved siden av dem, som %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n fil fantes allerede: den nedlastede ligger ved siden av den, med «(Conflicted)» i navnet.</numerusform>
            <numerusform>%n filer fantes allerede: de nedlastede ligger ved siden av dem, med «(Conflicted)» i navnene.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 fil kunne ikke lastes ned.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n fil kunne ikke lastes ned.</numerusform>
            <numerusform>%n filer kunne ikke lastes ned.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Mappen %1 kan ikke leses, så innholdet i den sikkerhetskopieres ikke.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 mapper kan ikke leses, så innholdet i dem sikkerhetskopieres ikke: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Mappen %1 er tom nå; sikkerhetskopien av den beholder de %2 filene mappen hadde, til du velger om sikkerhetskopien skal følge mappen.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>%1 filer er borte fra mappen %2 på én gang; sikkerhetskopien av den beholder dem til du velger om sikkerhetskopien skal følge mappen.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Slettinger venter til %1 er lastet opp. Tjenesten avviser filen gang på gang; til den er lastet opp, fjernes ingenting som er borte fra mappen %2, fra sikkerhetskopien av den.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Slettinger venter til %1 og 1 annen fil er lastet opp. Tjenesten avviser dem gang på gang; til de er lastet opp, fjernes ingenting som er borte fra mappen %2, fra sikkerhetskopien av den.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Slettinger venter til %1 og %n annen fil er lastet opp. Tjenesten avviser dem gang på gang; til de er lastet opp, fjernes ingenting som er borte fra mappen %2, fra sikkerhetskopien av den.</numerusform>
            <numerusform>Slettinger venter til %1 og %n andre filer er lastet opp. Tjenesten avviser dem gang på gang; til de er lastet opp, fjernes ingenting som er borte fra mappen %2, fra sikkerhetskopien av den.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Konto: %1 | %2 brukt (kontoen er låst)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Konto: %1 | %2 av %3 brukt</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | På pause</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Kunne ikke lese kontoen for å konfigurere synkroniseringsmappen.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Synkroniseringsmappen i kontoen din kan ikke leses (%1). Ingenting endres på noen av sidene før den kan leses igjen.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Mappen kan ikke leses</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Holdt tilbake: %1 filer slettet her</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Holdt tilbake: %1 filer slettet i kontoen din</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Synkroniseringsmappen er ikke der</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkroniseringsmappen mangler</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Listen over filene dine er for stor</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 kan ikke lese denne mappen (%2). Ingenting i den synkroniseres, og ingenting i den slettes på noen av sidene, før den kan leses igjen: kontroller tillatelsene, eller om disken den ligger på, er koblet til.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 av de %2 filene i synkroniseringsmappen din ble slettet her, det meste av innholdet. %3 har ikke slettet dem i kontoen din: velg om de skal slettes der også, eller hentes tilbake hit.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 av de %2 filene i synkroniseringsmappen din ble slettet i kontoen din, det meste av innholdet. %3 har ikke slettet dem her: velg om de skal slettes her også (de havner i papirkurven), eller sendes til kontoen din igjen.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Synkroniseringsmappen er tom og inneholder ikke tilstanden som %1 lagrer i den: disken den ligger på, er kanskje ikke koblet til. Ingenting slettes på noen av sidene; synkroniseringen fortsetter når filene er tilbake.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Synkroniseringsmappen finnes ikke lenger. Ingenting slettes på noen av sidene. Velg mappen på nytt for å fortsette å synkronisere.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Listen over filene i kontoen din er større enn %1 MB, mer enn denne datamaskinen kan håndtere. Synkroniseringen sammenligner ingenting med den og endrer ingenting før den er mindre.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Navnet på %1 er ikke gyldig UTF-8, så det sikkerhetskopieres ikke: gi det nytt navn for å sikkerhetskopiere det.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 navn er ikke gyldig UTF-8, så de sikkerhetskopieres ikke: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Navnet er ikke gyldig UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 kan ikke synkronisere dette elementet: navnet er ikke gyldig UTF-8-tekst, som kontoen din ikke kan inneholde. Det blir værende som det er her, og ingenting av det sendes til kontoen din. Gi det nytt navn for å synkronisere det.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>navnet er for langt for denne datamaskinen (%1 byte, høyst %2)</translation>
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
        <translation>&amp;Nei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Prøv igjen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Bruk</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Tilbakestill</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åpne</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hjelp</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 ble startet på pause</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Starter %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Oppgraderer programmet ...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Dette kan ta litt tid, avhengig av størrelsen på sikkerhetskopien din</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Utfører vedlikehold ...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Dette kan ta lang tid, avhengig av størrelsen på sikkerhetskopien din</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Bekrefter sikkerhetskopien ...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Sikkerhetskopieringen fortsetter ikke før du %1 gjenopptar %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Laster ned den nyeste versjonen av %1. Vent litt ...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Velg en annen mappe</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 kan ikke være synkroniseringsmappen: velg en egen mappe til den.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Velg synkroniseringsmappen</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkroniseringsmappen mangler</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Mange filer ble slettet</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Ingenting ble slettet: %1 venter på svaret ditt.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>og %1 til</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Filer slettet i synkroniseringsmappen</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 av de %2 filene i synkroniseringsmappen din ble slettet på denne datamaskinen.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Det er det meste av innholdet i mappen, så %1 har ikke slettet dem i kontoen din. Vil du slette dem i kontoen også, eller hente dem tilbake hit fra kontoen?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Slett dem i kontoen</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Hent dem tilbake hit</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Filer slettet i kontoen din</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 av de %2 filene i synkroniseringsmappen din ble slettet i %3-kontoen din.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Det er det meste av innholdet i mappen, så %1 har ikke slettet dem på denne datamaskinen. Vil du slette dem her også (de havner i papirkurven), eller sende dem til kontoen igjen?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Slett dem her</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>Send dem til &amp;kontoen igjen</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Synkroniseringsmappen %1 mangler.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Den kan ha blitt flyttet, gitt nytt navn eller slettet. Ingenting er slettet i %1-kontoen din. Velg mappen på nytt (eller en ny) for å fortsette å synkronisere: innholdet i kontoen din hentes inn i den, og ingenting i den går tapt.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Velg mappen ...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Bestem &amp;senere</translation>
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
        <translation>installeres automatisk om %d sekunder</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Start på nytt</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nå</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Ny versjon</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 versjon %2 er tilgjengelig</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Den nye versjonen er lastet ned og klar til å installeres</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versjonsmerknader</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Start %1 på nytt</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Oppdateringen venter på deg. Dette vinduet lukkes om %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Oppdateringen venter til senere</translation>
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
        <translation>Opplastingsfeil</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Alle opplastingsfeil vises nedenfor. De prøves på nytt automatisk, men du kan også prøve igjen manuelt med knappen «Prøv igjen»</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Prøv igjen</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>I kø</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Beregner kontrollsum</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Kontrollsum beregnet</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Venter på kontrollsum</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Forbereder</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Forberedt</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Laster opp</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Lastet opp</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Endret under opplastingen</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filnavn</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fremdrift</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Hastighet</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fullført</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Størrelse</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Den sikkerhetskopierte mappen ble tømt</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>%1 filer er borte fra den sikkerhetskopierte mappen «%2».</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Behold sikkerhetskopien: filene blir liggende i sikkerhetskopien, der du kan gjenopprette dem.
La den følge mappen: filene fjernes også fra sikkerhetskopien.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Behold sikkerhetskopien</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>La den følge mappen</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Kontoen din er låst</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Denne datamaskinen er slettet fra kontoen din</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Konfigurasjonen av %1 må tilbakestilles</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Tilbakestill</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Kunne ikke laste inn konfigurasjonen for oppsettsveiviseren</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Kunne ikke opprette forbindelse med oppsettsveiviseren</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Kunne ikke starte oppsettsveiviseren</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Oppsettsveiviseren sendte en for stor melding</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Oppsettsveiviseren krasjet</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Vil du starte den på nytt?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Start oppsettet på nytt</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Avslutt %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Mappen %1 er ikke en absolutt bane.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Mappen %1 er ikke en ren bane.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Mappenavnet inneholder et kontrolltegn.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Banen til mappen er for lang.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Mappen %1 kan ikke brukes.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Logg inn først.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Dette hører ikke til den nye innloggingen.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Ingen token ble opprettet</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Kunne ikke hente gyldige brukerdata med øktens token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Kunne ikke hente gyldige brukerdata: øktens token er ugyldig</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Feil under autorisasjonen</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Du har logget inn på en annen konto, og %1 kunne ikke konfigurere klienten på nytt. Oppsettet starter nå på nytt</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Kunne ikke lagre synkroniseringsdata.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Du kan velge høyst %n sikkerhetskopiert mappe.</numerusform>
            <numerusform>Du kan velge høyst %n sikkerhetskopierte mapper.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 er ikke konfigurert ennå</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 er logget ut</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Oppsettet ble lukket før det var ferdig. Velg Åpne i %1-menyen, eller start %1 på nytt, for å fullføre det.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Sikkerhetskopiering og synkronisering venter til du logger inn igjen. Velg Åpne i %1-menyen, eller start %1 på nytt, for å logge inn.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Synkroniseringsmappen kunne ikke opprettes i kontoen din: %1</translation>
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
        <translation>Start nedlasting</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Venter på serveren</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Forbereder nedlastingen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Endre</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Velg hvor nedlastingen skal lagres:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Noen mapper kunne ikke leses</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Klar til nedlasting!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Velg en mappe nedlastingen skal lagres i</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Kan ikke laste ned til synkroniseringsmappen</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Kunne ikke lese diskplassen fra systemet</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Venter på databasen ...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Starter nedlastingen</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Nedlastingen kunne ikke forberedes</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Behandler ... %n fil, hittil %1</numerusform>
            <numerusform>Behandler ... %n filer, hittil %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Beregner ledig plass ...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Plasseringen finnes ikke. Kan ikke beregne ledig plass ...</translation>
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
        <translation>Ledig plass på valgt plassering: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Neste bilde</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Forrige bilde</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Versjonslogg</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Vi tar vare på de 5 siste versjonene av filen din.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Ingen forhåndsvisning</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Last ned</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Slutt å dele</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Del</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Dra mapper hit</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>eller klikk på «Legg til mappe» nedenfor</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>for å sikkerhetskopiere filene dine</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Advarsel: Et unntak hindrer sikkerhetskopiering av denne mappen.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Ikke funnet</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Sikkerhetskopiering stanset</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Forbereder skanning ...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Skanner ...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Kontoen din er låst på grunn av brudd på vilkårene </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Kontoen din er låst</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( høyreklikk for å vise )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Legger til ...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Oppretter på serveren ...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Skanning i kø ...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Neste sikkerhetskopiering @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stoppet</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Stopper ...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Sletter ...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Alt er i orden</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Oppdatert</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Lastet opp %1 / %n fil</numerusform>
            <numerusform>Lastet opp %1 / %n filer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n feil</numerusform>
            <numerusform>%n feil</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Lastet opp %1 / %2 filer</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>På pause</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Frakoblet</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Setter på pause ...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Gjenopptar ...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Setter på pause ...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Kontoen din er full</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synk</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Behandle nedlastinger ...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sikkerhetskopi</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Gjenopprett</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Overføringer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Innstillinger</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Kjør i</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ubegrenset</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Aktiver %1-synkroniseringsmappen på denne datamaskinen</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkroniser %1 til denne datamaskinen</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkroniseringsmappens plassering</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Endre ...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Vis detaljert filinformasjon</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Merk alle</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Start %1 ved innlogging</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Ved oppstart: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Gjenoppta %1 ...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Sett %1 på pause ...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Kjøp mer lagring</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Oppgrader konto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Oppdater nå</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Last ned</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Del fil</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Kopier offentlig lenke</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Listen over %1 er for stor</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Last ned «%1»</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Slutt å dele filen</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Du har valgt å laste ned flere filer med samme navn:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Last dem ned hver for seg og til en mappe der det ikke finnes noen fil med det navnet</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Kan ikke legge mappen til i sikkerhetskopieringen</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Kontoen din er skrivebeskyttet</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Vis feil</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Velg en mappe som skal sikkerhetskopieres</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Vil du virkelig fjerne denne mappen fra sikkerhetskopieringen?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Skann «%1»</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Utelat undermapper i «%1»</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Slett «%1»</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Gjenoppta sikkerhetskopieringen av «%1»</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Stans sikkerhetskopieringen av «%1»</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 støtte på en feil da mappen skulle legges til i sikkerhetskopieringen</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Feil ved lagring av tidsplaner</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Vil du virkelig tilbakestille %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Kontrollerer proxyinnstillingene ...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Bruk</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Kunne ikke koble til proxyen</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Kontroller proxyinnstillingene og prøv igjen</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Proxyinnstillingene fungerer</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Klienten nådde serveren med disse proxyinnstillingene</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ugyldig plassering</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Synkroniseringsmappen kan ikke ligge i en sikkerhetskopiert mappe</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Ugyldig synkroniseringsmappe</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Synkroniseringsmappen kan ikke ligge i installasjonsmappen</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Velg hvor synkroniseringsmappen skal ligge</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Kunne ikke utføre handlingen</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Synkroniseringsmappen må ligge på en intern disk</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Kunne ikke flytte synkroniseringsmappen</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n fil kunne ikke lastes opp.

Oppgrader kontoen din for å fullføre sikkerhetskopieringen.</numerusform>
            <numerusform>%n filer kunne ikke lastes opp.

Oppgrader kontoen din for å fullføre sikkerhetskopieringen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Last ned den valgte filen eller mappen</numerusform>
            <numerusform>Last ned de %n valgte filene og mappene</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Legg til mappe</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Slett mappe</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Utelat</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Start nedlasting</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Opplastinger</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Nedlastinger</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Generelle innstillinger</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Språk:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Skjulte filer:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Ta med skjulte filer og mapper</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Vis overføringshastighet i:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andre innstillinger</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Loggfil:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Åpne loggfilens plassering</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Tilbakestill konfigurasjonen:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Koble fra kontoen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generelt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Opplastinger</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Dra i glidebryteren for å endre grensen for opplasting:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Maksimalt antall samtidige opplastinger</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Dra i glidebryteren for å endre grensen for nedlasting:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Maksimalt antall samtidige nedlastinger</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Båndbredde</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Innstillinger</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Planlagt sikkerhetskopiering</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Kjør sikkerhetskopiering:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Hver dag</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Ukedager</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Helger</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Egendefinert</translation>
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
        <translation>Tidsplan</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxyinnstillinger</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Bruk automatiske proxyinnstillinger (anbefalt)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Ikke bruk proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Angi proxyinnstillinger manuelt</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Vertsnavn:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Bruk autentisering for denne proxyen</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Brukernavn:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passord:</translation>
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
        <translation>Nedlastinger</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Frakoblet</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Tjenesten kan ikke nås</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Kontroller tilkoblingen, og åpne mappen på nytt.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Denne mappen finnes ikke lenger i kontoen din</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Den kan ha blitt flyttet eller slettet. Listen viser kontoen slik den er nå.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Innholdet i mappen kunne ikke vises</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Tjenesten svarte med en feil (%1). Prøv igjen om litt.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Ingenting i kontoen din samsvarer med «%1».</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Lenken til filen kunne ikke endres</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Filer som allerede er lastet opp fra denne mappen, legges i papirkurven på serverne våre. Du kan slette dem permanent ved å logge inn på %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Alle lokale innstillinger og sikkerhetskopierte mapper fjernes. 

Hvis du vil fortsette å bruke %1 etter tilbakestillingen, må du legge til de sikkerhetskopierte mappene på nytt.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Lastet opp %1 av %n fil (%2 av %3)</numerusform>
            <numerusform>Lastet opp %1 av %n filer (%2 av %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Lastet ned %1 av %n fil (%2 av %3)</numerusform>
            <numerusform>Lastet ned %1 av %n filer (%2 av %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Varsle når en overføring er fullført</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatisk, fortløpende sikkerhetskopiering (standard)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Navn</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Størrelse</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Endret</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Delt</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versjon</translation>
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
        <translation>Sikkerhetskopi</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Delt mappe</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synk</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 sikkerhetskopiert</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 lastet opp fra synkroniseringsmappen din</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 lagt til i synkroniseringsmappen din</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 slettet fra kontoen din</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 slettet fra synkroniseringsmappen din</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 ble med i den delte mappen «%2»</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 forlot den delte mappen «%2»</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Mappen «%1» er ikke lenger delt</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 inviterte deg til den delte mappen «%2»</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Du ble med i den delte mappen «%1»</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Du forlot den delte mappen «%1»</translation>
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
        <translation>Søk</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Feil under søket ...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Feildetaljer</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beskrivelse:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Bane:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problem:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Prøv igjen</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synkroniseringsfeil</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 har oppdaget følgende synkroniseringsproblemer</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papirkurv</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkiv</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Naviger</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Størrelse</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Sist endret</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Sist lastet opp</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versjoner</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Opprettet</translation>
    </message>
</context>
</TS>
