<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Je account is geblokkeerd.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Werk je betalingsgegevens bij om het te deblokkeren.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Gegevens bijwerken</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>%1 sluiten</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Client opnieuw instellen</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Deze mappen bestaan niet: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Deze mapnamen kunnen niet worden gebruikt: %1</translation>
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
        <translation>Programmalogboeken verzenden</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 heeft een crash gedetecteerd. Wil je een crashrapport naar de ontwikkelaars sturen?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Verzenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uploaden</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Programmalogboeken en diagnostische gegevens naar %1 sturen

Druk op &apos;%2&apos; om te verzenden</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>We uploaden nu de bestanden die bij deze crash horen. Je kunt dit venster sluiten zonder de uploads af te breken</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Afbreken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Klaar</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Het apparaat is op de server verwijderd.

Om verder te gaan moet de configuratie van het programma opnieuw worden ingesteld.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Opnieuw instellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>In wachtrij</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Verificatiefout</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Voortgang</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Snelheid</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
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
        <translation>Van</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Naar</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totaal</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Downloadwachtrijen</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Hieronder staan alle downloads die je hebt gestart.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Ongeldige controlesom</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>De afbeelding kan niet worden gelezen</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Fout bij het bijwerken van de client</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Opnieuw proberen...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Opnieuw proberen over %n seconde</numerusform>
            <numerusform>Opnieuw proberen over %n seconden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n bestand uit %1</numerusform>
            <numerusform>%n bestanden uit %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n map, %1 uit %2</numerusform>
            <numerusform>%n mappen, %1 uit %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n bestand</numerusform>
            <numerusform>%n bestanden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Uitsluitingen</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Eén niveau omhoog</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Wijzigingen toepassen</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>&apos;%1&apos; uitsluiten van de back-up?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>%n item uitsluiten van de back-up?</numerusform>
            <numerusform>%n items uitsluiten van de back-up?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Van wat is uitgesloten, wordt geen back-up meer gemaakt. De kopie in je account kan daar blijven zoals hij nu is, of naar de prullenbak van je account gaan, waar je hem nog een tijd kunt herstellen.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Van wat is uitgesloten, wordt geen back-up meer gemaakt. De kopieën in je account kunnen daar blijven zoals ze nu zijn, of naar de prullenbak van je account gaan, waar je ze nog een tijd kunt herstellen.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Kopie in account houden</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Kopieën in account houden</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Kopie naar prullenbak verplaatsen</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Kopieën naar prullenbak verplaatsen</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Je wijzigingen in de uitsluitingen toepassen?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>De wijzigingen die je in dit venster hebt aangebracht, zijn nog niet toegepast.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerpen</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-bestand</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Gewijzigd op</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Volledig scherm sluiten</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Volgende afbeelding</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorige afbeelding</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>De afbeelding kan niet worden weergegeven.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Delen stoppen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Openbare link</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Link laden...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Link kopiëren</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Er is een fout opgetreden bij het maken van een openbare link. Probeer het opnieuw </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Kan map niet delen</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Alleen mappen in de synchronisatiemap kunnen worden gedeeld.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>De map die je wilde delen, staat in de gedeelde map &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>De map die je wilde delen, bevat al de gedeelde map &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Geneste gedeelde mappen zijn niet mogelijk</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>De map kon niet worden gedeeld, omdat hij nog niet met de server is gesynchroniseerd.

Probeer het later opnieuw</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Controleren op updates</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Versie %1 is klaar om te installeren</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Update installeren</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Je hebt de nieuwste versie!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Bijgewerkt</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Bezig</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Gepauzeerd</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pauzeren</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestopt</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Aandacht nodig</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synchronisatieprobleem. Details weergeven...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Uploadprobleem. Details weergeven...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Hulp en ondersteuning</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Account upgraden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>%1 van %2 uploaden</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>%1 van %2 downloaden</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Deze computer is uit je account verwijderd</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 is offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>De dienst is niet bereikbaar. Back-up en synchronisatie gaan verder zodra de verbinding terug is.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Map met back-up &apos;%1&apos; heeft aandacht nodig</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n map met back-up heeft aandacht nodig: %1</numerusform>
            <numerusform>%n mappen met back-up hebben aandacht nodig: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>1 map downloaden</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>%1 mappen downloaden</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synchroniseren</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Mappen met back-up controleren</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pauzeren...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauzeren</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Er is een fout opgetreden</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>De update kon niet goed worden toegepast: %1
Download en installeer de nieuwste versie handmatig</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>De synchronisatie gaat pas verder als je %1 hervat</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Programmafout in %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>De synchronisatie is gestopt</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>De synchronisatie heeft een ernstige fout ondervonden</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 moet opnieuw worden ingesteld</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>De %1-app werkt niet meer met je %2-account</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Je gebruikt een %1-app om je bestanden te back-uppen en te synchroniseren, maar je %2-account werkt niet meer met deze app

Download een nieuwe app om verder te gaan</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>%1 opnieuw instellen en inloggen als een andere gebruiker</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Programma sluiten en de juiste app downloaden</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Client moet worden bijgewerkt</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Deze versie van de client is uitgeschakeld. Werk hem bij.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Kan bestand niet delen</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Het bestand is niet gevonden op de server</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Bestand gedeeld!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>De link naar het gedeelde bestand is naar het klembord gekopieerd</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Fout in de synchronisatieconfiguratie.

De installatie is waarschijnlijk niet voltooid.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Het statusbestand van de synchronisatiemap is ongemoeid gelaten</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Op %1 staat iets anders dan een bestand (bijvoorbeeld een link). %2 laat het ongemoeid en blijft synchroniseren; verwijder het, zodat %2 daar weer zijn status kan bewaren.</translation>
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
        <translation>Je moet een andere naam kiezen voor de map met back-up</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Naam proberen</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>De naam mag niet leeg, &apos;.&apos; of &apos;..&apos; zijn en mag geen &apos;/&apos; bevatten. Typ een andere naam.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Er kunnen geen mappen aan de back-up worden toegevoegd als die gestopt is</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Van deze map wordt al een back-up gemaakt</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>De mapnaam mag niet leeg, &apos;.&apos; of &apos;..&apos; zijn en geen &apos;/&apos; bevatten</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>De apparaatnaam kan niet als map in de dienst worden gebruikt</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>De map bevat een of meer ongeldige tekens</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>De map bevat een ongeldig teken: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>De naam van de toegevoegde map mag niet langer zijn dan 64 tekens</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>De map staat in je synchronisatiemap en kan niet aan de back-up worden toegevoegd. Alle bestanden en mappen in de synchronisatiemap worden automatisch geüpload en gesynchroniseerd tussen al je geregistreerde apparaten.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Het pad conflicteert met een bestaande back-up: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Kan de serverstatus niet controleren voordat de map wordt toegevoegd. Probeer het later opnieuw</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>We wilden de naam &apos;%1&apos; gebruiken, maar die naam was al in gebruik</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>De map met back-up %1 is niet gevonden; de back-up ervan blijft bewaard zoals hij was. De back-up gaat verder zodra de map terug is.</translation>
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
        <translation>Update beschikbaar</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Download de gloednieuwe %1-app voor %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Downloaden &amp;&amp; installeren</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Downloaden &amp;&amp; installeren</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Niet nu</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>het pad ligt niet in zijn map</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>een map in het pad is een link</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>het item is een link</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>een map in het pad is geen map</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>het item is geen gewoon bestand</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>het bestand heeft andere harde links</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>het bestand is van een andere gebruiker</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>het item is gewijzigd tijdens het lezen</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>het item bestaat niet</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>het systeem weigerde</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Time-out bij socketbewerking</translation>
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
        <translation>&amp;Annuleren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Op&amp;slaan</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Verbinding gesloten</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Verbinding geweigerd</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Host %1 niet gevonden</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL-handshake mislukt</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Onveilige omleiding</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Proxy vereist verificatie</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Proxy heeft de verbinding geweigerd</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Verbinding met de proxy geweigerd</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Te veel omleidingen</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Bewerking geannuleerd</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Fout bij het overdragen van %1 – de server antwoordde: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Kan bestand niet verwijderen.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Kan map niet verwijderen.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Je %1-account is vol.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Kan bestand niet downloaden.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Er is geen vrije ruimte op het apparaat.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Onbekende fout %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Download voltooid!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documenten</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureaublad</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 bestand ( %2 )</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>bytes</translation>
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
        <translation>%1 seconde(n)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minu(u)t(en), %2 seconde(n)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 uur %2 minu(u)t(en), %3 seconde(n)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 dag(en), %2 uur </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 dag</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dagen</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 uur</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 uur</translation>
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
        <translation>Elk moment</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 seconde</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 seconden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>De downloadwachtrij kan niet worden afgebroken als die gepauzeerd is</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Afbreken</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Gebruiksvoorwaarden</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>&apos;%1&apos; uit je back-up verwijderen?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>De map blijft op deze computer staan. Er wordt geen back-up meer van gemaakt en hij wordt uit je account verwijderd.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Uit back-up verwijderen</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>&apos;%1&apos; aan je back-up toevoegen?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Alles in de map wordt naar je account geüpload en actueel gehouden.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Aan back-up toevoegen</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Verwijderde mappen</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>De volgende mappen met back-up konden niet worden gemaakt en zijn verwijderd:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Verwijderd</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Onbeperkt</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>geen bestanden</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Crashrapportage weergeven</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Locatie van logbestand openen</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Gepauzeerd</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Verbinding maken met de server...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Account: %1 | %2 gebruikt</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Je account is geblokkeerd</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Niet nu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>We kunnen je abonnement niet verlengen en je kunt geen nieuwe bestanden meer uploaden</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Er is een probleem met je betaalkaart en we kunnen je abonnement niet verlengen. Je account is nu geblokkeerd en je kunt geen nieuwe bestanden uploaden.

Werk je factuurgegevens bij en registreer een nieuwe betaalkaart om je account te deblokkeren en je %1-abonnement voort te zetten.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Betaalkaart wijzigen</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Je abonnement is verlopen en je kunt geen nieuwe bestanden meer uploaden</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Je abonnement is verlopen. Je account is geblokkeerd en je kunt geen nieuwe bestanden uploaden.

Upgrade je abonnement en registreer een betaalkaart om je account te deblokkeren en je %1-abonnement voort te zetten.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Betaalkaart registreren</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Je %1-zakelijke account is vol en je kunt geen nieuwe bestanden meer uploaden</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Je %1-zakelijke account is vol en je kunt geen nieuwe bestanden meer uploaden. Neem contact op met de beheerder van je %1-zakelijke account.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Je account is geblokkeerd wegens schending van de voorwaarden</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Je account is geblokkeerd wegens schending van de voorwaarden. Neem contact op met &lt;a href=&quot;%1&quot;&gt;%2-ondersteuning&lt;/a&gt; voor meer informatie en om je account te laten deblokkeren.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>We kunnen je abonnement niet verlengen en je account is nu geblokkeerd</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>We kunnen je abonnement niet verlengen met de geregistreerde betaalkaart en je account is geblokkeerd.

Werk je factuurgegevens bij en registreer een nieuwe betaalkaart om je account te deblokkeren, zodat je weer bij je bestanden kunt en je %1-abonnement kunt voortzetten.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Je abonnement is verlopen en je account is nu geblokkeerd.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Je abonnement is verlopen en je account is geblokkeerd.

Upgrade je abonnement en registreer een betaalkaart om je account te deblokkeren, zodat je weer bij je bestanden kunt en je %1-abonnement kunt voortzetten.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Kan bestand niet downloaden: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschrijving</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pad</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>De map kon niet worden hernoemd naar een naam die %1 accepteert. De map is mogelijk geopend in een ander programma. Probeer dat programma te sluiten.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Het bestand kon niet worden hernoemd naar een naam die %1 accepteert. Het bestand is mogelijk geopend in een ander programma. Probeer dat programma te sluiten.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Mapnaam eindigt op een spatie</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Bestandsnaam eindigt op een spatie</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Niet-ondersteunde ASCII-tekens in mapnaam</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Niet-ondersteunde ASCII-tekens in bestandsnaam</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Niet-ondersteunde codering in mapnaam</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Niet-ondersteunde codering in bestandsnaam</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Ongeldig teken in mapnaam</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Ongeldig teken in bestandsnaam</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Map hernoemd in je account</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Bestand hernoemd in je account</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>De naam bevat tekens die %1 niet accepteert, en kon in je account niet worden gewijzigd. Hernoem het daar om het hier te krijgen.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>De naam bevat tekens die %1 niet accepteert: het is in je account hernoemd naar &apos;%2&apos; en staat hier onder die naam.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n bestand ( %1 )</numerusform>
            <numerusform>%n bestanden ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Kan bestand niet uploaden.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>neem dan contact op met de ondersteuning</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Het bestand kon niet worden verwijderd. Het is mogelijk geopend in een ander programma op je computer. Als je dat programma sluit, kan %1 het bestand verwijderen.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>De map kon niet worden verwijderd. Hij bevat mogelijk een bestand dat in een ander programma op je computer is geopend. Als je dat programma sluit, kan %1 de map verwijderen.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Het bestand kon niet worden geüpload. De upload wordt automatisch opnieuw geprobeerd. Blijft het probleem bestaan, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Je %1-account is vol en je moet je abonnement upgraden om bestanden te kunnen blijven uploaden. Ga naar je %2 om te upgraden.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>accountinstellingen</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Het bestand kon niet van de server worden gedownload. De download wordt automatisch opnieuw geprobeerd. Blijft het probleem bestaan, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Het bestand kon niet van de server worden gedownload. Het is mogelijk tijdelijk niet beschikbaar; de download wordt automatisch opnieuw geprobeerd. Blijft het probleem bestaan, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Het bestand kon niet worden gedownload, omdat je apparaat of harde schijf vol is. Het wordt pas gedownload als je genoeg ruimte hebt vrijgemaakt.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 bestand (%1) is gedownload naar %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n bestand (%1) is gedownload naar %2</numerusform>
            <numerusform>%n bestanden (%1) zijn gedownload naar %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 en nog %n</numerusform>
            <numerusform>%1 en nog %n</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 bestand stond er al: het gedownloade bestand staat ernaast, als %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 bestand stond er al: het gedownloade bestand staat ernaast, met &apos;(Conflicted)&apos; in de naam.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n bestand stond er al: het gedownloade bestand staat ernaast, als %1.</numerusform>
            <numerusform>%n bestanden stonden er al: de gedownloade bestanden staan ernaast, als %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n bestand stond er al: het gedownloade bestand staat ernaast, met &apos;(Conflicted)&apos; in de naam.</numerusform>
            <numerusform>%n bestanden stonden er al: de gedownloade bestanden staan ernaast, met &apos;(Conflicted)&apos; in hun naam.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 bestand kon niet worden gedownload.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n bestand kon niet worden gedownload.</numerusform>
            <numerusform>%n bestanden konden niet worden gedownload.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>De map %1 kan niet worden gelezen, dus van de inhoud wordt geen back-up gemaakt.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 mappen kunnen niet worden gelezen, dus van hun inhoud wordt geen back-up gemaakt: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>De map %1 is nu leeg; de back-up ervan bewaart de %2 bestanden die erin stonden, totdat je kiest of de back-up de map volgt.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Er zijn in één keer %1 bestanden uit de map %2 verdwenen; de back-up ervan bewaart ze totdat je kiest of de back-up de map volgt.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Het verwijderen wacht tot %1 is geüpload. De dienst blijft het bestand weigeren; zolang het niet is geüpload, verdwijnt niets wat uit de map %2 weg is uit de back-up ervan.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Het verwijderen wacht tot %1 en 1 ander bestand zijn geüpload. De dienst blijft ze weigeren; zolang ze niet zijn geüpload, verdwijnt niets wat uit de map %2 weg is uit de back-up ervan.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Het verwijderen wacht tot %1 en %n ander bestand zijn geüpload. De dienst blijft ze weigeren; zolang ze niet zijn geüpload, verdwijnt niets wat uit de map %2 weg is uit de back-up ervan.</numerusform>
            <numerusform>Het verwijderen wacht tot %1 en %n andere bestanden zijn geüpload. De dienst blijft ze weigeren; zolang ze niet zijn geüpload, verdwijnt niets wat uit de map %2 weg is uit de back-up ervan.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Account: %1 | %2 gebruikt (account geblokkeerd)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Account: %1 | %2 van %3 gebruikt</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Gepauzeerd</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Het account kon niet worden gelezen om de synchronisatiemap ervan in te stellen.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>De synchronisatiemap in je account kan niet worden gelezen (%1). Aan geen van beide kanten wordt iets gewijzigd totdat hij weer kan worden gelezen.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>De map kan niet worden gelezen</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Vastgehouden: %1 bestanden hier verwijderd</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Vastgehouden: %1 bestanden in je account verwijderd</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>De synchronisatiemap is er niet</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>De synchronisatiemap ontbreekt</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>De lijst van je bestanden is te groot</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 kan deze map niet lezen (%2). Totdat hij weer kan worden gelezen, wordt niets erin gesynchroniseerd en wordt niets erin aan een van beide kanten verwijderd: controleer de machtigingen van de map, of dat de schijf waarop hij staat is aangesloten.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 van de %2 bestanden van je synchronisatiemap zijn hier verwijderd, het grootste deel van de inhoud. %3 heeft ze niet in je account verwijderd: kies of je ze daar ook wilt verwijderen of ze hier wilt terugzetten.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 van de %2 bestanden van je synchronisatiemap zijn in je account verwijderd, het grootste deel van de inhoud. %3 heeft ze hier niet verwijderd: kies of je ze hier ook wilt verwijderen (ze gaan naar de prullenbak) of ze opnieuw naar je account wilt sturen.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>De synchronisatiemap is leeg en bevat niet de status die %1 erin bewaart: de schijf waarop hij staat, is misschien niet aangesloten. Aan geen van beide kanten wordt iets verwijderd; de synchronisatie gaat verder zodra de bestanden terug zijn.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>De synchronisatiemap bestaat niet meer. Aan geen van beide kanten wordt iets verwijderd. Kies de map opnieuw om verder te synchroniseren.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>De lijst van de bestanden in je account is groter dan %1 MB, meer dan deze computer aankan. Totdat de lijst kleiner is, vergelijkt de synchronisatie er niets mee en wijzigt ze niets.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>De naam van %1 is geen geldige UTF-8, dus er wordt geen back-up van gemaakt: wijzig de naam om er een back-up van te maken.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 namen zijn geen geldige UTF-8, dus er wordt geen back-up van gemaakt: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>De naam is geen geldige UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 kan dit item niet synchroniseren: de naam is geen geldige UTF-8-tekst, die je account niet kan bevatten. Het blijft hier zoals het is, en er wordt niets van naar je account gestuurd. Wijzig de naam om het te synchroniseren.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>de naam is te lang voor deze computer (%1 bytes, hoogstens %2)</translation>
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
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nee</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Afbreken</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Opnieuw proberen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Negeren</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Opnieuw instellen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 is gepauzeerd gestart</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>%1 starten</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Programma bijwerken...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Dit kan even duren, afhankelijk van de grootte van je back-up</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Onderhoud uitvoeren...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Dit kan lang duren, afhankelijk van de grootte van je back-up</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Back-up bevestigen...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>De back-up gaat pas verder als je %1 %2 hervat</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>De nieuwste versie van %1 wordt gedownload. Even geduld...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Andere map kiezen</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 kan niet de synchronisatiemap zijn: kies een aparte map.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Synchronisatiemap kiezen</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>De synchronisatiemap ontbreekt</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Er zijn veel bestanden verwijderd</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Er is niets verwijderd: %1 wacht op je antwoord.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>en nog %1</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Bestanden verwijderd in de synchronisatiemap</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 van de %2 bestanden van je synchronisatiemap zijn op deze computer verwijderd.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Dat is het grootste deel van de inhoud van de map, dus %1 heeft ze niet in je account verwijderd. Wil je ze ook in je account verwijderen, of ze vanuit je account hier terugzetten?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>Ook in het account &amp;verwijderen</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>Hier &amp;terugzetten</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Bestanden verwijderd in je account</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 van de %2 bestanden van je synchronisatiemap zijn in je %3-account verwijderd.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Dat is het grootste deel van de inhoud van de map, dus %1 heeft ze niet op deze computer verwijderd. Wil je ze hier ook verwijderen (ze gaan naar de prullenbak), of ze opnieuw naar je account sturen?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>Ook hier &amp;verwijderen</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>Opnieuw naar het account &amp;sturen</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>De synchronisatiemap %1 ontbreekt.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Hij is misschien verplaatst, hernoemd of verwijderd. In je %1-account is niets verwijderd. Kies de map opnieuw (of een nieuwe) om verder te synchroniseren: wat er in je account staat, wordt erin gezet en er gaat niets verloren.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>Map &amp;kiezen...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>&amp;Later beslissen</translation>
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
        <translation>wordt over %d seconden automatisch geïnstalleerd</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Opnieuw starten</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Niet nu</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Nieuwe versie</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 versie %2 is beschikbaar</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>De nieuwe versie is gedownload en klaar om te installeren</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Release-opmerkingen</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>%1 opnieuw starten</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>De update wacht op je. Dit venster sluit over %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>De update wacht tot later</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n seconden</numerusform>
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
        <translation>Uploadfouten</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Alle uploadfouten staan hieronder. Ze worden automatisch opnieuw geprobeerd, maar je kunt ook zelf opnieuw proberen met de knop &apos;Opnieuw proberen&apos;</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Opnieuw proberen</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>In wachtrij</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Controlesom berekenen</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Controlesom berekend</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Wachten op controlesom</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Voorbereiden</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Voorbereid</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Uploaden</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Geüpload</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Gewijzigd tijdens upload</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Voortgang</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Snelheid</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Map met back-up leeggemaakt</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Er zijn %1 bestanden verdwenen uit de map met back-up &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Back-up behouden: de bestanden blijven in je back-up, waar je ze kunt herstellen.
Back-up laten volgen: de bestanden worden ook uit je back-up verwijderd.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Back-up behouden</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Back-up laten volgen</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Je account is geblokkeerd</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Deze computer is uit je account verwijderd</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>De configuratie van %1 moet opnieuw worden ingesteld</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Opnieuw instellen</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Kan de configuratie van de installatiewizard niet laden</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Kan geen verbinding maken met de installatiewizard</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Kan de installatiewizard niet starten</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>De installatiewizard stuurde een te groot bericht</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>De installatiewizard is gecrasht</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Wil je hem opnieuw starten?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Installatie opnieuw starten</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 afsluiten</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>De map %1 is geen absoluut pad.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>De map %1 is geen schoon pad.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>De mapnaam bevat een stuurteken.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Het pad van de map is te lang.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>De map %1 kan niet worden gebruikt.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Log eerst in.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Dit hoort niet bij het opnieuw inloggen.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Er is geen token gemaakt</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Kan geen geldige gebruikersgegevens ophalen met het sessietoken</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Kan geen geldige gebruikersgegevens ophalen: het sessietoken is ongeldig</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Fout bij autorisatie</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Je bent ingelogd met een ander account en %1 kon de client niet opnieuw configureren. De installatie begint opnieuw</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Kan synchronisatiegegevens niet opslaan.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Er kan maximaal %n map met back-up worden gekozen.</numerusform>
            <numerusform>Er kunnen maximaal %n mappen met back-up worden gekozen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 is nog niet ingesteld</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 is uitgelogd</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>De installatie is gesloten voordat die klaar was. Kies &apos;Openen&apos; in het menu van %1, of start %1 opnieuw, om de installatie te voltooien.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Back-up en synchronisatie wachten tot je opnieuw inlogt. Kies &apos;Openen&apos; in het menu van %1, of start %1 opnieuw, om in te loggen.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>De synchronisatiemap kon niet in je account worden gemaakt: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Download starten</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Wachten op de server</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Download voorbereiden</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Wijzigen</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Kies waar je download moet worden opgeslagen:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Sommige mappen konden niet worden gelezen</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Klaar om te downloaden!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Kies een map om de download in op te slaan</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Kan niet downloaden naar de synchronisatiemap</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Kan de schijfruimte niet opvragen bij het systeem</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Wachten op de database...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Download starten</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>De download kon niet worden voorbereid</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Verwerken... %n bestand, tot nu toe %1</numerusform>
            <numerusform>Verwerken... %n bestanden, tot nu toe %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Beschikbare ruimte berekenen...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>De locatie bestaat niet. Kan beschikbare ruimte niet berekenen...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n bestand, %1</numerusform>
            <numerusform>%n bestanden, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Beschikbare ruimte op de gekozen locatie: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Volgende afbeelding</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorige afbeelding</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Versiegeschiedenis</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>We bewaren de 5 nieuwste versies van je bestand.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Geen voorbeeld</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Delen stoppen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Delen</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Sleep mappen hierheen</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>of klik hieronder op &apos;Map toevoegen&apos;</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>om een back-up van je bestanden te maken</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Waarschuwing: een uitsluiting blokkeert de back-up van deze map.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Niet gevonden</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Back-up onderbroken</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Scan voorbereiden...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scannen...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Je account is geblokkeerd wegens schending van de voorwaarden </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Je account is geblokkeerd</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( klik met rechts om te bekijken )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Toevoegen...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Aanmaken op de server...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Scan in wachtrij...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Volgende back-up @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestopt</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Stoppen...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Verwijderen...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Alles in orde</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactief</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Bijgewerkt</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Geüpload %1 / %n bestand</numerusform>
            <numerusform>Geüpload %1 / %n bestanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n fout</numerusform>
            <numerusform>%n fouten</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Geüpload %1 / %2 bestanden</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Gepauzeerd</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pauzeren...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Hervatten...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pauzeren...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Je account is vol</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Downloads beheren...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Back-up</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Overdrachten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Duur</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Onbeperkt</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>De %1-synchronisatiemap op deze computer inschakelen</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>%1 synchroniseren met deze computer</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Locatie van de synchronisatiemap</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Wijzigen...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Gedetailleerde bestandsinformatie weergeven</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>%1 starten bij inloggen</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Bij opstarten: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>%1 hervatten...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>%1 pauzeren...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Meer opslag kopen</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Account upgraden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Nu bijwerken</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Bestand delen</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Openbare link kopiëren</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>De lijst van %1 is te groot</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>&apos;%1&apos; downloaden</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Bestand niet meer delen</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Je hebt meerdere bestanden met dezelfde naam gekozen om te downloaden:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Download ze afzonderlijk, naar een map waarin nog geen bestand met die naam staat</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Kan map niet aan back-up toevoegen</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Je account is tegen schrijven geblokkeerd</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Fouten weergeven</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Kies een map voor de back-up</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Wil je deze map echt uit de back-up verwijderen?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>&apos;%1&apos; scannen</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Submappen in &apos;%1&apos; uitsluiten</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>&apos;%1&apos; verwijderen</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Back-up van &apos;%1&apos; hervatten</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Back-up van &apos;%1&apos; onderbreken</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 heeft een fout ondervonden bij het toevoegen van de map aan de back-up</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Fout bij het opslaan van de schema&apos;s</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Wil je %1 echt opnieuw instellen?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Proxyinstellingen controleren...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Kan geen verbinding maken met de proxy</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Controleer je proxyinstellingen en probeer het opnieuw</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Proxyinstellingen gecontroleerd</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>De client kon de server bereiken met deze proxyinstellingen</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ongeldige locatie</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>De synchronisatiemap kan niet in een map met back-up staan</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Ongeldige synchronisatiemap</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>De synchronisatiemap kan niet in de installatiemap staan</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Kies waar de synchronisatiemap moet komen</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Kan de actie niet uitvoeren</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>De synchronisatiemap moet op een interne schijf staan</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Kan de synchronisatiemap niet verplaatsen</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n bestand kon niet worden geüpload.

Upgrade je account om de back-up te voltooien.</numerusform>
            <numerusform>%n bestanden konden niet worden geüpload.

Upgrade je account om de back-up te voltooien.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Het geselecteerde bestand of de geselecteerde map downloaden</numerusform>
            <numerusform>De %n geselecteerde bestanden en mappen downloaden</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Map toevoegen</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Map verwijderen</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Uitsluiten</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Download starten</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauzeren</translation>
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
        <translation>Algemene instellingen</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Taal:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Verborgen bestanden:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Verborgen bestanden en mappen opnemen</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Overdrachtssnelheid weergeven in:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Overige instellingen</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Logbestand:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Locatie van logbestand openen</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Configuratie opnieuw instellen:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Account ontkoppelen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Algemeen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Sleep de schuifregelaar om de uploadbandbreedte te beperken:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Maximumaantal gelijktijdige uploads</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Sleep de schuifregelaar om de downloadbandbreedte te beperken:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Maximumaantal gelijktijdige downloads</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bandbreedte</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Geplande back-up</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Back-up uitvoeren:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Elke dag</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Doordeweeks</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>In het weekend</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Aangepast</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Begin (uu:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(uu:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxyinstellingen</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Automatische proxyinstellingen gebruiken (aanbevolen)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Geen proxy gebruiken</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Proxy handmatig instellen</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Hostnaam:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Verificatie gebruiken voor deze proxy</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Gebruikersnaam:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Sync</translation>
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
        <translation>De dienst is niet bereikbaar</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Controleer je verbinding en open de map daarna opnieuw.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Deze map staat niet meer in je account</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Hij is misschien verplaatst of verwijderd. De lijst toont het account zoals het nu is.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>De inhoud van de map kon niet worden opgehaald</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>De dienst antwoordde met een fout (%1). Probeer het zo meteen opnieuw.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Niets in je account komt overeen met &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>De link van het bestand kon niet worden gewijzigd</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Bestanden die al uit deze map zijn geüpload, gaan naar de prullenbak op onze servers. Je kunt ze definitief verwijderen door in te loggen bij %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Hiermee worden alle lokale instellingen en mappen met back-up verwijderd. 

Als je %1 na het opnieuw instellen wilt blijven gebruiken, moet je je mappen met back-up opnieuw toevoegen.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>%1 van %n bestand geüpload (%2 van %3)</numerusform>
            <numerusform>%1 van %n bestanden geüpload (%2 van %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>%1 van %n bestand gedownload (%2 van %3)</numerusform>
            <numerusform>%1 van %n bestanden gedownload (%2 van %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Melding geven wanneer een overdracht is voltooid</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatische doorlopende back-up (standaard)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Gewijzigd</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Gedeeld</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (in %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Back-up</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Gedeelde map</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 geback-upt</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 geüpload uit je synchronisatiemap</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 toegevoegd aan je synchronisatiemap</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 verwijderd uit je account</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 verwijderd uit je synchronisatiemap</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 neemt nu deel aan de gedeelde map &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 heeft de gedeelde map &apos;%2&apos; verlaten</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>De map &apos;%1&apos; wordt niet meer gedeeld</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 heeft je uitgenodigd voor de gedeelde map &apos;%2&apos;</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Je neemt nu deel aan de gedeelde map &apos;%1&apos;</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Je hebt de gedeelde map &apos;%1&apos; verlaten</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 bestand (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n bestand (%1)</numerusform>
            <numerusform>%n bestanden (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Fout bij zoeken...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Foutdetails</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschrijving:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pad:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Probleem:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Opnieuw proberen</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synchronisatiefouten</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 heeft de volgende synchronisatieproblemen gevonden</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Foto&apos;s</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Prullenbak</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archief</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navigeren</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Laatst gewijzigd</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Laatst geüpload</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versies</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Gemaakt</translation>
    </message>
</context>
</TS>
