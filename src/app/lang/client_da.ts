<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Din konto er blevet låst.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Opdater dine betalingsoplysninger for at låse den op.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Opdater oplysninger</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Luk %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Nulstil klienten</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Disse mapper findes ikke: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Disse mappenavne kan ikke bruges: %1</translation>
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
        <translation>Send programlogfiler</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 har registreret et nedbrud. Vil du sende en nedbrudsrapport til udviklerne?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Send programlogfiler og fejlfindingsoplysninger til %1

Tryk på &quot;%2&quot; for at sende</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Vi uploader nu filerne, der hører til nedbruddet. Du kan lukke dette vindue uden at afbryde uploadet</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Skjul</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Afbryd</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Færdig</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Enheden er blevet slettet på serveren.

For at kunne fortsætte skal programmets konfiguration nulstilles.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Nulstil</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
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
        <translation>Bekræfter</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Downloader</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Godkendelsesfejl</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fuldført</translation>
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
        <translation>Forløb</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Hastighed</translation>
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
        <translation>Id</translation>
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
        <translation>Fuldført</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>I alt</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Downloadkøer</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Her er en liste over alle de downloads, du har startet.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Ugyldig kontrolsum</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Billedet kan ikke læses</translation>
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
        <translation>Fejl ved opdatering af klienten</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Prøver igen...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Prøver igen om %n sekund</numerusform>
            <numerusform>Prøver igen om %n sekunder</numerusform>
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
        <translation>%1 – Undtagelser</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Et niveau op</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Anvend ændringer</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Vil du udelukke &quot;%1&quot; fra sikkerhedskopieringen?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Vil du udelukke %n element fra sikkerhedskopieringen?</numerusform>
            <numerusform>Vil du udelukke %n elementer fra sikkerhedskopieringen?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Det, der er udelukket, sikkerhedskopieres ikke længere. Kopien på din konto kan blive liggende, som den er nu, eller flyttes til papirkurven på din konto, hvor du kan gendanne den i et stykke tid.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Det, der er udelukket, sikkerhedskopieres ikke længere. Kopierne på din konto kan blive liggende, som de er nu, eller flyttes til papirkurven på din konto, hvor du kan gendanne dem i et stykke tid.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Behold kopien på kontoen</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Behold kopierne på kontoen</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Flyt kopien til papirkurven</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Flyt kopierne til papirkurven</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Vil du anvende dine ændringer af undtagelserne?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>De ændringer, du har foretaget i dette vindue, er ikke anvendt endnu.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Kassér</translation>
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
        <translation>Ændret</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Afslut fuld skærm</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Næste billede</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Forrige billede</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Billedet kan ikke vises.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Stop deling</translation>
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
        <translation>Offentligt link</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Henter link...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Kopiér link</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Der opstod en fejl under oprettelsen af et offentligt link. Prøv igen </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Mappen kunne ikke deles</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Kun mapper i synkroniseringsmappen kan deles.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Mappen, du prøvede at dele, ligger i den delte mappe &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Mappen, du prøvede at dele, indeholder allerede den delte mappe &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Delte mapper kan ikke ligge inden i hinanden</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Mappen kunne ikke deles, da den endnu ikke er synkroniseret til serveren.

Prøv igen senere</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Søg efter opdateringer</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Version %1 er klar til installation</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installer opdatering</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Du har den nyeste version!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Opdateret</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Arbejder</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Sat på pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Sætter på pause</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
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
        <translation>Kræver handling</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Starter</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synkroniseringsproblem. Vis detaljer...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Uploadproblem. Vis detaljer...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åbn</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Hjælp og support</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Opgrader konto</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afslut</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Uploader %1 af %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Downloader %1 af %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Denne computer er blevet fjernet fra din konto</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 er offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Tjenesten kan ikke nås. Sikkerhedskopiering og synkronisering fortsætter, når forbindelsen er tilbage.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Den sikkerhedskopierede mappe &quot;%1&quot; kræver handling</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n sikkerhedskopieret mappe kræver handling: %1</numerusform>
            <numerusform>%n sikkerhedskopierede mapper kræver handling: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Downloader 1 mappe</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Downloader %1 mapper</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synkroniserer</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Kontrollerer sikkerhedskopierede mapper</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Sætter på pause...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Genoptag</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Sæt på pause</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Der opstod en fejl</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Opdateringen kunne ikke installeres korrekt: %1
Download og installer den nyeste version manuelt</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Synkroniseringen fortsætter først, når du genoptager %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Programfejl i %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Synkroniseringen er stoppet</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Synkroniseringen har ramt en alvorlig fejl</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 skal nulstilles</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>%1-appen virker ikke længere med din %2-konto</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Du bruger en %1-app til at sikkerhedskopiere og synkronisere dine filer, men din %2-konto virker ikke længere med denne app

Download en ny app for at fortsætte</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Nulstil %1 og log ind som en anden bruger</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Luk programmet, og download den rigtige app</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Klienten skal opdateres</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Denne version af klienten er deaktiveret. Opdater den.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Filen kunne ikke deles</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Filen blev ikke fundet på serveren</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Filen er delt!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Linket til den delte fil er kopieret til udklipsholderen</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Fejl i synkroniseringens konfiguration.

Opsætningen blev sandsynligvis ikke fuldført.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Synkroniseringsmappens statusfil blev ladt urørt</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Der ligger noget andet end en fil på %1 (f.eks. et link). %2 lader det være og fortsætter med at synkronisere; fjern det, så %2 igen kan gemme sin status dér.</translation>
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
        <translation>Du skal vælge et andet navn til den sikkerhedskopierede mappe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Prøv navnet</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Navnet må ikke være tomt, &quot;.&quot; eller &quot;..&quot; og må ikke indeholde &quot;/&quot;. Skriv et andet navn.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Der kan ikke tilføjes mapper til sikkerhedskopieringen, når den er stoppet</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Mappen sikkerhedskopieres allerede</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Mappenavnet må ikke være tomt, &quot;.&quot; eller &quot;..&quot; eller indeholde &quot;/&quot;</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Enhedens navn kan ikke bruges som mappe i tjenesten</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Mappen indeholder et eller flere ugyldige tegn</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Mappen indeholder et ugyldigt tegn: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Navnet på den tilføjede mappe må højst være på 64 tegn</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Mappen ligger i din synkroniseringsmappe og kan ikke sikkerhedskopieres. Alle filer og mapper i synkroniseringsmappen uploades automatisk og synkroniseres mellem alle dine registrerede enheder.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Stien er i konflikt med en eksisterende sikkerhedskopi: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Serverens status kunne ikke kontrolleres, før mappen blev tilføjet. Prøv igen senere</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Vi forsøgte at bruge navnet &quot;%1&quot;, men det navn var allerede taget</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Den sikkerhedskopierede mappe %1 kan ikke findes; dens sikkerhedskopi bevares, som den var. Sikkerhedskopieringen fortsætter, når mappen er tilbage.</translation>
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
        <translation>Opdatering tilgængelig</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Hent den helt nye %1-app til %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Download &amp;&amp; installer</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Download &amp;&amp; installer</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nu</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>stien ligger ikke i sin mappe</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>en mappe i stien er et link</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>elementet er et link</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>en mappe i stien er ikke en mappe</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>elementet er ikke en almindelig fil</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>filen har andre hårde links</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>filen tilhører en anden bruger</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>elementet blev ændret, mens det blev læst</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>elementet findes ikke</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>systemet afviste</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Socket-handlingen fik timeout</translation>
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
        <translation>&amp;Annuller</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Luk</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Gem</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Forbindelsen blev lukket</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Forbindelsen blev afvist</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Værten %1 blev ikke fundet</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL-handshake mislykkedes</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Usikker omdirigering</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Proxyen kræver godkendelse</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Proxyen nægtede forbindelsen</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Forbindelsen til proxyen blev afvist</translation>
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
        <translation>Handlingen blev annulleret</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Fejl ved overførsel af %1 – serveren svarede: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Filen kunne ikke slettes.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Mappen kunne ikke slettes.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Din %1-konto er fuld.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Filen kunne ikke downloades.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Der er ingen ledig plads på enheden.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Ukendt fejl %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Download fuldført!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumenter</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Billeder</translation>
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
        <translation>%1 sekund(er)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minut(ter), %2 sekund(er)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 time(r) %2 minut(ter), %3 sekund(er)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 dag(e), %2 time(r) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 dag</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dage</translation>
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
        <translation> %1 min.</translation>
    </message>
    <message>
        <source> %1 mins</source>
        <translation> %1 min.</translation>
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
        <translation>Ryd</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Downloadkøen kan ikke afbrydes, mens den er sat på pause</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Afbryd</translation>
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
        <translation>Vilkår for brug</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Vil du fjerne &quot;%1&quot; fra sikkerhedskopieringen?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Mappen bliver på computeren. Sikkerhedskopieringen af den stopper, og den fjernes fra din konto.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Fjern fra sikkerhedskopiering</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Vil du føje &quot;%1&quot; til sikkerhedskopieringen?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Alt i mappen uploades til din konto og holdes opdateret.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Føj til sikkerhedskopiering</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Slettede mapper</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Følgende sikkerhedskopierede mapper kunne ikke oprettes og blev slettet:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Slettet</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ubegrænset</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>ingen filer</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Vis nedbrudsrapportering</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Åbn logfilens placering</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Sat på pause</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Opretter forbindelse til serveren...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Konto: %1 | %2 brugt</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Din konto er låst</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Vi kan ikke forny dit abonnement, og du kan ikke længere uploade nye filer</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Der er et problem med dit betalingskort, og vi kan ikke forny dit abonnement. Din konto er nu låst, og du kan ikke uploade nye filer.

Opdater dine faktureringsoplysninger, og registrer et nyt betalingskort for at låse kontoen op og fortsætte dit %1-abonnement.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Skift betalingskort</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Dit abonnement er udløbet, og du kan ikke længere uploade nye filer</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Dit abonnement er udløbet. Din konto er låst, og du kan ikke uploade nye filer.

Opgrader dit abonnement, og registrer et betalingskort for at låse kontoen op og fortsætte dit %1-abonnement.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Registrer betalingskort</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Din %1-erhvervskonto er fuld, og du kan ikke længere uploade nye filer</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Din %1-erhvervskonto er fuld, og du kan ikke længere uploade nye filer. Kontakt administratoren af din %1-erhvervskonto.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Din konto er låst på grund af brud på vilkårene</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Din konto er låst på grund af brud på vilkårene. Kontakt &lt;a href=&quot;%1&quot;&gt;%2-support&lt;/a&gt; for at få flere oplysninger og få låst kontoen op.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Vi kan ikke forny dit abonnement, og din konto er nu låst</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Vi kan ikke forny dit abonnement med det registrerede betalingskort, og din konto er blevet låst.

For at få adgang til dine filer og fortsætte dit %1-abonnement skal du opdatere dine faktureringsoplysninger og registrere et nyt betalingskort for at låse kontoen op.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Dit abonnement er udløbet, og din konto er nu låst.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Dit abonnement er udløbet, og din konto er låst.

For at få adgang til dine filer og fortsætte dit %1-abonnement skal du opgradere abonnementet og registrere et betalingskort for at låse kontoen op.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Filen kunne ikke downloades: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beskrivelse</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Sti</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Mappen kunne ikke omdøbes til et navn, som %1 accepterer. Mappen er muligvis åben i et andet program. Prøv at lukke programmet.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Filen kunne ikke omdøbes til et navn, som %1 accepterer. Filen er muligvis åben i et andet program. Prøv at lukke programmet.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Mappenavnet slutter med mellemrum</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Filnavnet slutter med mellemrum</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Mappenavnet indeholder ASCII-tegn, der ikke understøttes</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Filnavnet indeholder ASCII-tegn, der ikke understøttes</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Mappenavnet har en tegnkodning, der ikke understøttes</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Filnavnet har en tegnkodning, der ikke understøttes</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Ugyldigt tegn i mappenavnet</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Ugyldigt tegn i filnavnet</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Mappen er omdøbt på din konto</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Filen er omdøbt på din konto</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Navnet indeholder tegn, som %1 ikke accepterer, og det kunne ikke ændres på din konto. Omdøb den dér for at få den her.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Navnet indeholder tegn, som %1 ikke accepterer: den blev omdøbt til &quot;%2&quot; på din konto og ligger her under det navn.</translation>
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
        <translation>Filen kunne ikke uploades.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>kontakte support</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Filen kunne ikke slettes. Den er muligvis åben i et andet program på computeren. Hvis du lukker programmet, kan %1 slette filen.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Mappen kunne ikke slettes. Den indeholder muligvis en fil, der er åben i et andet program på computeren. Hvis du lukker programmet, kan %1 slette mappen.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Filen kunne ikke uploades. Uploadet forsøges automatisk igen. Hvis problemet fortsætter, kan du %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Din %1-konto er fuld, og du skal opgradere dit abonnement for at kunne uploade flere filer. Gå til dine %2 for at opgradere.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>kontoindstillinger</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Filen kunne ikke downloades fra serveren. Downloadet forsøges automatisk igen. Hvis problemet fortsætter, kan du %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Filen kunne ikke downloades fra serveren. Den er muligvis midlertidigt utilgængelig, og downloadet forsøges automatisk igen. Hvis problemet fortsætter, kan du %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Filen kunne ikke downloades, fordi din enhed eller harddisk er fuld. Filen downloades først, når du har frigjort plads nok.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 fil (%1) blev downloadet til %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n fil (%1) blev downloadet til %2</numerusform>
            <numerusform>%n filer (%1) blev downloadet til %2</numerusform>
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
        <translation>1 fil fandtes allerede: den downloadede ligger ved siden af, som %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 fil fandtes allerede: den downloadede ligger ved siden af, med &quot;(Conflicted)&quot; i navnet.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n fil fandtes allerede: den downloadede ligger ved siden af, som %1.</numerusform>
            <numerusform>%n filer fandtes allerede: de downloadede ligger ved siden af, som %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n fil fandtes allerede: den downloadede ligger ved siden af, med &quot;(Conflicted)&quot; i navnet.</numerusform>
            <numerusform>%n filer fandtes allerede: de downloadede ligger ved siden af, med &quot;(Conflicted)&quot; i navnet.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 fil kunne ikke downloades.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n fil kunne ikke downloades.</numerusform>
            <numerusform>%n filer kunne ikke downloades.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Mappen %1 kan ikke læses, så dens indhold sikkerhedskopieres ikke.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 mapper kan ikke læses, så deres indhold sikkerhedskopieres ikke: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Mappen %1 er nu tom; dens sikkerhedskopi beholder de %2 filer, den indeholdt, indtil du vælger, om sikkerhedskopien skal følge mappen.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>%1 filer er forsvundet fra mappen %2 på én gang; dens sikkerhedskopi beholder dem, indtil du vælger, om sikkerhedskopien skal følge mappen.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Fjernelser venter, indtil %1 er uploadet. Tjenesten bliver ved med at afvise filen; indtil den er uploadet, fjernes intet, der er forsvundet fra mappen %2, fra dens sikkerhedskopi.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Fjernelser venter, indtil %1 og 1 anden fil er uploadet. Tjenesten bliver ved med at afvise dem; indtil de er uploadet, fjernes intet, der er forsvundet fra mappen %2, fra dens sikkerhedskopi.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Fjernelser venter, indtil %1 og %n anden fil er uploadet. Tjenesten bliver ved med at afvise dem; indtil de er uploadet, fjernes intet, der er forsvundet fra mappen %2, fra dens sikkerhedskopi.</numerusform>
            <numerusform>Fjernelser venter, indtil %1 og %n andre filer er uploadet. Tjenesten bliver ved med at afvise dem; indtil de er uploadet, fjernes intet, der er forsvundet fra mappen %2, fra dens sikkerhedskopi.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Konto: %1 | %2 brugt (konto låst)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Konto: %1 | %2 af %3 brugt</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Sat på pause</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Kontoen kunne ikke læses, så dens synkroniseringsmappe kunne ikke oprettes.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Synkroniseringsmappen på din konto kan ikke læses (%1). Der ændres intet på nogen af siderne, før den kan læses igen.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Mappen kan ikke læses</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Tilbageholdt: %1 filer slettet her</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Tilbageholdt: %1 filer slettet på din konto</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Synkroniseringsmappen er der ikke</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkroniseringsmappen mangler</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Listen over dine filer er for stor</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 kan ikke læse denne mappe (%2). Intet i den synkroniseres, og intet i den slettes på nogen af siderne, før den kan læses igen: kontrollér mappens tilladelser, eller om disken, den ligger på, er tilsluttet.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 af de %2 filer i din synkroniseringsmappe blev slettet her, størstedelen af indholdet. %3 har ikke slettet dem på din konto: vælg, om de også skal slettes dér, eller om de skal hentes tilbage hertil.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 af de %2 filer i din synkroniseringsmappe blev slettet på din konto, størstedelen af indholdet. %3 har ikke slettet dem her: vælg, om de også skal slettes her (de flyttes til papirkurven), eller om de skal sendes til din konto igen.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Synkroniseringsmappen er tom og indeholder ikke den status, som %1 gemmer i den: disken, den ligger på, er muligvis ikke tilsluttet. Der slettes intet på nogen af siderne; synkroniseringen fortsætter, når filerne er tilbage.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Synkroniseringsmappen findes ikke længere. Der slettes intet på nogen af siderne. Vælg mappen igen for at fortsætte synkroniseringen.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Listen over filerne på din konto er større end %1 MB, mere end denne computer kan håndtere. Synkroniseringen sammenligner intet med den og ændrer intet, før den er blevet mindre.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Navnet på %1 er ikke gyldig UTF-8, så det sikkerhedskopieres ikke: omdøb det for at sikkerhedskopiere det.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 navne er ikke gyldig UTF-8, så de sikkerhedskopieres ikke: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Navnet er ikke gyldig UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 kan ikke synkronisere dette element: dets navn er ikke gyldig UTF-8-tekst, som din konto ikke kan rumme. Det forbliver, som det er, her, og intet af det sendes til din konto. Omdøb det for at synkronisere det.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>navnet er for langt til denne computer (%1 byte, højst %2)</translation>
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
        <translation>Annuller</translation>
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
        <translation>Luk</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Afbryd</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Prøv igen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anvend</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Nulstil</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åbn</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Gem</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hjælp</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 blev startet på pause</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Starter %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Opgraderer programmet...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Det kan tage lidt tid afhængigt af størrelsen på din sikkerhedskopi</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Udfører vedligeholdelse...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Det kan tage lang tid afhængigt af størrelsen på din sikkerhedskopi</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Bekræfter sikkerhedskopien...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Sikkerhedskopieringen fortsætter først, når du %1 genoptager %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Downloader den nyeste version af %1. Vent venligst...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Vælg en anden mappe</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 kan ikke være synkroniseringsmappen: vælg en mappe, der kun bruges til den.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Vælg synkroniseringsmappen</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkroniseringsmappen mangler</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Mange filer blev slettet</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Intet blev slettet: %1 venter på dit svar.</translation>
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
        <translation>%1 af de %2 filer i din synkroniseringsmappe blev slettet på denne computer.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Det er størstedelen af mappens indhold, så %1 har ikke slettet dem på din konto. Vil du også slette dem på din konto eller hente dem tilbage hertil fra din konto?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Slet dem på kontoen</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Hent dem tilbage hertil</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Filer slettet på din konto</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 af de %2 filer i din synkroniseringsmappe blev slettet på din %3-konto.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Det er størstedelen af mappens indhold, så %1 har ikke slettet dem på denne computer. Vil du også slette dem her (de flyttes til papirkurven) eller sende dem til din konto igen?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Slet dem her</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>Se&amp;nd dem til kontoen igen</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Synkroniseringsmappen %1 mangler.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Den er muligvis blevet flyttet, omdøbt eller slettet. Intet er slettet på din %1-konto. Vælg mappen igen (eller en ny) for at fortsætte synkroniseringen: indholdet af din konto hentes ind i den, og intet i den går tabt.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Vælg mappen...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Beslut &amp;senere</translation>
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
        <translation>Genstart</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ikke nu</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Ny version</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 version %2 er tilgængelig</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Den nye version er downloadet og klar til installation</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Udgivelsesnoter</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Genstart %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Opdateringen venter på dig. Vinduet lukker om %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Opdateringen venter til senere</translation>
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
            <numerusform>%n min.</numerusform>
            <numerusform>%n min.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UploadErrorWidget</name>
    <message>
        <source>Upload errors</source>
        <translation>Uploadfejl</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Alle uploadfejl vises herunder. De forsøges automatisk igen, men du kan også prøve igen manuelt med knappen &quot;Prøv igen&quot;</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Prøv igen</translation>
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
        <translation>Beregner kontrolsum</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Kontrolsum beregnet</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Venter på kontrolsum</translation>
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
        <translation>Uploader</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Uploadet</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fejl</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Ændret under upload</translation>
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
        <translation>Forløb</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Hastighed</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Fuldført</translation>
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
        <translation>Sikkerhedskopieret mappe tømt</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>%1 filer er forsvundet fra den sikkerhedskopierede mappe &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Behold sikkerhedskopien: filerne bliver i din sikkerhedskopi, hvor du kan gendanne dem.
Lad den følge med: filerne fjernes også fra din sikkerhedskopi.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Behold sikkerhedskopien</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Lad den følge med</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Din konto er låst</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Denne computer er blevet slettet fra din konto</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Konfigurationen af %1 skal nulstilles</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Nulstil</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Konfigurationen til opsætningsguiden kunne ikke indlæses</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Forbindelsen til opsætningsguiden kunne ikke oprettes</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Opsætningsguiden kunne ikke startes</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Opsætningsguiden sendte en for stor meddelelse</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Opsætningsguiden gik ned</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Vil du genstarte den?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Genstart opsætningen</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Afslut %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Mappen %1 er ikke en absolut sti.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Mappen %1 er ikke en ren sti.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Mappenavnet indeholder et kontroltegn.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Mappens sti er for lang.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Mappen %1 kan ikke bruges.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Log ind først.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Dette hører ikke til det nye login.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Der blev ikke oprettet noget token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Der kunne ikke hentes gyldige brugeroplysninger med sessionens token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Der kunne ikke hentes gyldige brugeroplysninger: sessionens token er ugyldigt</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Fejl under godkendelsen</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Du har logget ind på en anden konto, og %1 kunne ikke omkonfigurere klienten. Opsætningen starter forfra</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Synkroniseringsdata kunne ikke gemmes.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Der kan højst vælges %n sikkerhedskopieret mappe.</numerusform>
            <numerusform>Der kan højst vælges %n sikkerhedskopierede mapper.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 er ikke sat op endnu</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 er logget ud</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Opsætningen blev lukket, før den var færdig. Vælg &quot;Åbn&quot; i menuen for %1, eller start %1 igen for at gøre den færdig.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Sikkerhedskopiering og synkronisering venter, til du logger ind igen. Vælg &quot;Åbn&quot; i menuen for %1, eller start %1 igen for at logge ind.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Synkroniseringsmappen kunne ikke oprettes på din konto: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Start download</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Venter på serveren</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Forbereder download</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Skift</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Vælg, hvor downloadet skal gemmes:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Nogle mapper kunne ikke læses</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Klar til download!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Vælg en mappe, downloadet skal gemmes i</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Der kan ikke downloades til synkroniseringsmappen</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Den ledige diskplads kunne ikke aflæses</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Venter på databasen...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Starter download</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Downloadet kunne ikke forberedes</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Behandler... %n fil, indtil nu %1</numerusform>
            <numerusform>Behandler... %n filer, indtil nu %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Beregner ledig plads...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Placeringen findes ikke. Den ledige plads kan ikke beregnes...</translation>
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
        <translation>Ledig plads på den valgte placering: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Næste billede</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Forrige billede</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Versionshistorik</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Vi gemmer de 5 seneste versioner af din fil.</translation>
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
        <translation>Download</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Stop deling</translation>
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
        <translation>Træk mapper herhen</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>eller klik på &quot;Tilføj mappe&quot; herunder</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>for at sikkerhedskopiere dine filer</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Advarsel: En undtagelse forhindrer sikkerhedskopiering af denne mappe.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Ikke fundet</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Sikkerhedskopiering sat i bero</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Forbereder scanning...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scanner...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Din konto er låst på grund af brud på vilkårene </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Din konto er låst</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( højreklik for at se )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Tilføjer...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Opretter på serveren...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Scanning i kø...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Næste sikkerhedskopiering @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stoppet</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Stopper...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Sletter...</translation>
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
        <translation>Opdateret</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Uploadet %1 / %n fil</numerusform>
            <numerusform>Uploadet %1 / %n filer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n fejl</numerusform>
            <numerusform>%n fejl</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Uploadet %1 / %2 filer</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Sat på pause</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Sætter på pause...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Genoptager...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Sætter på pause...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Din konto er fuld</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synk</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Administrer downloads...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sikkerhedskopi</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Gendan</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Overførsler</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Indstillinger</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Kør i</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ubegrænset</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Aktivér %1-synkroniseringsmappen på denne computer</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkroniser %1 til denne computer</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkroniseringsmappens placering</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Skift...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Vis detaljerede filoplysninger</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Markér alle</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Start %1 ved login</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Ved start: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Genoptag %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Sæt %1 på pause...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Køb mere plads</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Opgrader konto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Luk</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Opdater nu</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Del fil</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Kopiér offentligt link</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Listen over %1 er for stor</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Download &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Stop deling af fil</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Du har valgt at downloade flere filer med samme navn:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Download dem én ad gangen og til en mappe, hvor der ikke findes en fil med det navn</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Mappen kan ikke sikkerhedskopieres</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Din konto er skrivebeskyttet</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Vis fejl</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Vælg en mappe, der skal sikkerhedskopieres</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Vil du virkelig fjerne denne mappe fra sikkerhedskopieringen?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Scan &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Udelad undermapper i &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Slet &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Genoptag sikkerhedskopiering af &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Sæt sikkerhedskopiering af &quot;%1&quot; i bero</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 stødte på en fejl under tilføjelsen af mappen til sikkerhedskopieringen</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Fejl ved lagring af tidsplaner</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Vil du virkelig nulstille %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Kontrollerer proxyindstillinger...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anvend</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Der kunne ikke oprettes forbindelse til proxyen</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Kontrollér dine proxyindstillinger, og prøv igen</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Proxyindstillingerne virker</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Klienten kunne nå serveren med disse proxyindstillinger</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ugyldig placering</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Synkroniseringsmappen kan ikke ligge i en sikkerhedskopieret mappe</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Ugyldig synkroniseringsmappe</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Synkroniseringsmappen kan ikke ligge i installationsmappen</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Vælg, hvor synkroniseringsmappen skal ligge</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Handlingen kunne ikke udføres</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Synkroniseringsmappen skal ligge på et internt drev</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Synkroniseringsmappen kunne ikke flyttes</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n fil kunne ikke uploades.

Opgrader din konto for at fuldføre sikkerhedskopieringen.</numerusform>
            <numerusform>%n filer kunne ikke uploades.

Opgrader din konto for at fuldføre sikkerhedskopieringen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Download den valgte fil eller mappe</numerusform>
            <numerusform>Download de %n valgte filer og mapper</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Tilføj mappe</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Slet mappe</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Udelad</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Start download</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Generelle indstillinger</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Sprog:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Skjulte filer:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Medtag skjulte filer og mapper</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Vis overførselshastighed i:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andre indstillinger</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Logfil:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Åbn logfilens placering</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Nulstil konfigurationen:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Fjern tilknytning af konto</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Generelt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Træk i skyderen for at ændre grænsen for upload:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Maksimalt antal samtidige uploads</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Træk i skyderen for at ændre grænsen for download:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Maksimalt antal samtidige downloads</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Båndbredde</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Indstillinger</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Planlagt sikkerhedskopiering</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Kør sikkerhedskopiering:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Hver dag</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Hverdage</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Weekender</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Tilpasset</translation>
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
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Tidsplan</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxyindstillinger</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Brug automatiske proxyindstillinger (anbefales)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Brug ikke proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Angiv proxyindstillinger manuelt</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Værtsnavn:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Brug godkendelse til denne proxy</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Brugernavn:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Adgangskode:</translation>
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
        <translation>Downloads</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Offline</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Tjenesten kan ikke nås</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Kontrollér din forbindelse, og åbn derefter mappen igen.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Denne mappe findes ikke længere på din konto</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Den er muligvis blevet flyttet eller slettet. Listen viser kontoen, som den er nu.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Mappens indhold kunne ikke vises</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Tjenesten svarede med en fejl (%1). Prøv igen om et øjeblik.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Intet på din konto matcher &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Filens link kunne ikke ændres</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Filer, der allerede er uploadet fra mappen, lægges i papirkurven på vores servere. Du kan slette dem permanent ved at logge ind på %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Alle lokale indstillinger og sikkerhedskopierede mapper fjernes. 

Hvis du vil fortsætte med at bruge %1 efter nulstillingen, skal du tilføje dine sikkerhedskopierede mapper igen.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Uploadet %1 af %n fil (%2 af %3)</numerusform>
            <numerusform>Uploadet %1 af %n filer (%2 af %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Downloadet %1 af %n fil (%2 af %3)</numerusform>
            <numerusform>Downloadet %1 af %n filer (%2 af %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Giv besked, når en overførsel er fuldført</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatisk løbende sikkerhedskopiering (standard)</translation>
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
        <translation>Ændret</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Delt</translation>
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
        <translation>Sikkerhedskopi</translation>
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
        <translation>%1 sikkerhedskopieret</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 uploadet fra din synkroniseringsmappe</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 føjet til din synkroniseringsmappe</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 slettet fra din konto</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 slettet fra din synkroniseringsmappe</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 har tilsluttet sig den delte mappe &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 har forladt den delte mappe &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Mappen &quot;%1&quot; er ikke længere delt</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 har inviteret dig til den delte mappe &quot;%2&quot;</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Du har tilsluttet dig den delte mappe &quot;%1&quot;</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Du har forladt den delte mappe &quot;%1&quot;</translation>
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
        <translation>Søg</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Fejl under søgningen...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Fejldetaljer</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beskrivelse:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Sti:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problem:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Prøv igen</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synkroniseringsfejl</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 har fundet følgende synkroniseringsproblemer</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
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
        <translation>Senest ændret</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Senest uploadet</translation>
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
        <translation>Oprettet</translation>
    </message>
</context>
</TS>
