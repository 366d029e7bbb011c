<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Ihr Konto wurde gesperrt.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Aktualisieren Sie Ihre Zahlungsinformationen, um es zu entsperren.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Informationen aktualisieren</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>%1 schließen</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Client zurücksetzen</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Diese Ordner existieren nicht: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Diese Ordnernamen können nicht verwendet werden: %1</translation>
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
        <translation>Anwendungsprotokolle senden</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 hat einen Absturz festgestellt. Möchten Sie einen Absturzbericht an die Entwickler senden?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Anwendungsprotokolle und Diagnosedaten an %1 senden

Zum Senden „%2“ drücken</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Wir laden gerade die Dateien zu diesem Absturz hoch. Sie können dieses Fenster schließen, ohne den Upload abzubrechen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Das Gerät wurde auf dem Server gelöscht.

Um fortzufahren, muss die Konfiguration der Anwendung zurückgesetzt werden.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Wird bestätigt</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Wird heruntergeladen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Authentifizierungsfehler</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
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
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Download-Warteschlangen</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Hier sehen Sie alle Downloads, die Sie gestartet haben.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Ungültige Prüfsumme</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Das Bild kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Fehler beim Aktualisieren des Clients</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Neuer Versuch...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Neuer Versuch in %n Sekunde</numerusform>
            <numerusform>Neuer Versuch in %n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n Datei aus %1</numerusform>
            <numerusform>%n Dateien aus %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n Ordner, %1 aus %2</numerusform>
            <numerusform>%n Ordner, %1 aus %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Ausnahmen</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Eine Ebene nach oben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>„%1“ von der Sicherung ausschließen?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>%n Element von der Sicherung ausschließen?</numerusform>
            <numerusform>%n Elemente von der Sicherung ausschließen?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Was ausgeschlossen ist, wird nicht mehr gesichert. Die Kopie in Ihrem Konto kann dort so bleiben, wie sie jetzt ist, oder in den Papierkorb Ihres Kontos verschoben werden, wo Sie sie noch eine Zeit lang wiederherstellen können.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Was ausgeschlossen ist, wird nicht mehr gesichert. Die Kopien in Ihrem Konto können dort so bleiben, wie sie jetzt sind, oder in den Papierkorb Ihres Kontos verschoben werden, wo Sie sie noch eine Zeit lang wiederherstellen können.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Kopie im Konto behalten</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Kopien im Konto behalten</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Kopie in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Kopien in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Ihre Änderungen an den Ausnahmen übernehmen?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Die Änderungen, die Sie in diesem Fenster vorgenommen haben, wurden noch nicht übernommen.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Das Bild kann nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Freigabe aufheben</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Freigeben</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Öffentlicher Link</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Link wird geladen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Beim Erstellen eines öffentlichen Links ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Ordner kann nicht freigegeben werden</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Nur Ordner im Sync-Ordner können freigegeben werden.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Der Ordner, den Sie freigeben wollten, liegt im freigegebenen Ordner „%1“.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Der Ordner, den Sie freigeben wollten, enthält bereits den freigegebenen Ordner „%1“.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Verschachtelte Freigaben sind nicht möglich</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Der Ordner konnte nicht freigegeben werden, da er noch nicht mit dem Server synchronisiert wurde.

Bitte versuchen Sie es später erneut</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Version %1 kann installiert werden</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Update installieren</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Auf dem neuesten Stand!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Wird ausgeführt</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Wird pausiert</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Erfordert Aufmerksamkeit</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Wird gestartet</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synchronisierungsproblem. Details anzeigen...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Upload-Problem. Details anzeigen...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Hilfe und Support</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Konto upgraden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>%1 von %2 wird hochgeladen</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>%1 von %2 wird heruntergeladen</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Dieser Computer wurde aus Ihrem Konto entfernt</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 ist offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Der Dienst ist nicht erreichbar. Sicherung und Synchronisierung werden fortgesetzt, sobald die Verbindung wieder besteht.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Der gesicherte Ordner „%1“ erfordert Aufmerksamkeit</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n gesicherter Ordner erfordert Aufmerksamkeit: %1</numerusform>
            <numerusform>%n gesicherte Ordner erfordern Aufmerksamkeit: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>1 Ordner wird heruntergeladen</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>%1 Ordner werden heruntergeladen</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Wird synchronisiert</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Gesicherte Ordner werden geprüft</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Wird pausiert...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Das Update konnte nicht korrekt installiert werden: %1
Bitte laden Sie die neueste Version herunter und installieren Sie sie manuell</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Die Synchronisierung wird erst fortgesetzt, wenn Sie %1 fortsetzen</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Anwendungsfehler in %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Die Synchronisierung wurde angehalten</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Bei der Synchronisierung ist ein schwerwiegender Fehler aufgetreten</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 muss zurückgesetzt werden</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>Die %1-App funktioniert nicht mehr mit Ihrem %2-Konto</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Sie verwenden eine %1-App zum Sichern und Synchronisieren Ihrer Dateien, aber Ihr %2-Konto funktioniert nicht mehr mit dieser App

Bitte laden Sie eine neue App herunter, um fortzufahren</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>%1 zurücksetzen und mit einem anderen Benutzer anmelden</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Anwendung schließen und die richtige App herunterladen</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Client muss aktualisiert werden</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Diese Version des Clients wurde deaktiviert. Bitte aktualisieren Sie.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Datei kann nicht freigegeben werden</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Die Datei wurde auf dem Server nicht gefunden</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Datei freigegeben!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Der Link zur freigegebenen Datei wurde in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Fehler in der Sync-Konfiguration.

Die Einrichtung wurde vermutlich nicht erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Die Statusdatei des Sync-Ordners wurde unverändert gelassen</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Unter %1 befindet sich etwas anderes als eine Datei (zum Beispiel ein Link). %2 lässt es unverändert und synchronisiert weiter; entfernen Sie es, damit %2 seinen Status wieder dort speichern kann.</translation>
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
        <translation>Sie müssen einen anderen Namen für den gesicherten Ordner wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Namen testen</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Der Name darf nicht leer, „.“ oder „..“ sein und kein „/“ enthalten. Bitte geben Sie einen anderen Namen ein.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Solange die Sicherung angehalten ist, können keine Ordner hinzugefügt werden</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Der Ordner wird bereits gesichert</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Der Ordnername darf nicht leer, „.“ oder „..“ sein und kein „/“ enthalten</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Der Gerätename kann im Dienst nicht als Ordner verwendet werden</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Der Ordner enthält ein oder mehrere ungültige Zeichen</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Der Ordner enthält ein ungültiges Zeichen: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Der Name des hinzugefügten Ordners darf höchstens 64 Zeichen lang sein</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Der Ordner liegt in Ihrem Sync-Ordner und kann nicht zur Sicherung hinzugefügt werden. Alle Dateien und Ordner im Sync-Ordner werden automatisch hochgeladen und zwischen allen Ihren registrierten Geräten synchronisiert.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Der Pfad überschneidet sich mit einer bestehenden Sicherung: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Der Serverstatus konnte vor dem Hinzufügen des Ordners nicht geprüft werden. Bitte versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Wir wollten den Namen „%1“ verwenden, aber dieser Name ist bereits vergeben</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Der gesicherte Ordner %1 wurde nicht gefunden; seine Sicherung bleibt unverändert erhalten. Die Sicherung wird fortgesetzt, sobald der Ordner wieder da ist.</translation>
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
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Holen Sie sich die völlig neue %1-App für %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Herunterladen &amp;&amp; installieren</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Herunterladen &amp;&amp; installieren</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>der Pfad liegt nicht in seinem Ordner</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>ein Ordner im Pfad ist ein Link</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>das Objekt ist ein Link</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>ein Ordner im Pfad ist kein Ordner</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>das Objekt ist keine normale Datei</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>die Datei hat weitere harte Links</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>die Datei gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>das Objekt hat sich beim Lesen geändert</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>das Objekt existiert nicht</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>das System hat abgelehnt</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Zeitüberschreitung bei der Socket-Operation</translation>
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
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Verbindung geschlossen</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Host %1 nicht gefunden</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL-Handshake fehlgeschlagen</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Unsichere Weiterleitung</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Der Proxy verlangt eine Authentifizierung</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Der Proxy hat die Verbindung verweigert</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Verbindung zum Proxy abgelehnt</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Fehler bei der Übertragung von %1 – Antwort des Servers: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Datei konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Ordner konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Ihr %1-Konto ist voll.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Datei konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Auf dem Gerät ist kein Speicherplatz frei.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Unbekannter Fehler %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Download abgeschlossen!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 Datei ( %2 )</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Byte</translation>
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
        <translation>%1 Sekunde(n)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 Minute(n), %2 Sekunde(n)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 Stunde(n) %2 Minute(n), %3 Sekunde(n)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 Tag(e), %2 Stunde(n) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 Tag</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 Tage</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 Stunde</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 Stunden</translation>
    </message>
    <message>
        <source> %1 min</source>
        <translation> %1 Min.</translation>
    </message>
    <message>
        <source> %1 mins</source>
        <translation> %1 Min.</translation>
    </message>
    <message>
        <source>Any second now</source>
        <translation>Jeden Moment</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 Sekunde</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 Sekunden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Die Download-Warteschlange kann nicht abgebrochen werden, solange sie pausiert ist</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>„%1“ aus der Sicherung entfernen?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Der Ordner bleibt auf diesem Computer. Seine Sicherung endet und er wird aus Ihrem Konto entfernt.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Aus der Sicherung entfernen</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>„%1“ zur Sicherung hinzufügen?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Alles im Ordner wird in Ihr Konto hochgeladen und aktuell gehalten.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Zur Sicherung hinzufügen</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Gelöschte Ordner</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Die folgenden gesicherten Ordner konnten nicht angelegt werden und wurden gelöscht:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>keine Dateien</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Absturzberichte anzeigen</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Speicherort der Protokolldatei öffnen</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Konto: %1 | %2 belegt</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Ihr Konto ist gesperrt</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Wir können Ihr Abonnement nicht verlängern, und Sie können keine neuen Dateien mehr hochladen</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Es gibt ein Problem mit Ihrer Zahlungskarte, und wir können Ihr Abonnement nicht verlängern. Ihr Konto ist jetzt gesperrt, und Sie können keine neuen Dateien hochladen.

Aktualisieren Sie Ihre Rechnungsdaten und hinterlegen Sie eine neue Zahlungskarte, um Ihr Konto zu entsperren und Ihr %1-Abonnement fortzusetzen.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Zahlungskarte ändern</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Ihr Abonnement ist abgelaufen, und Sie können keine neuen Dateien mehr hochladen</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Ihr Abonnement ist abgelaufen. Ihr Konto ist gesperrt, und Sie können keine neuen Dateien hochladen.

Upgraden Sie Ihr Abonnement und hinterlegen Sie eine Zahlungskarte, um Ihr Konto zu entsperren und Ihr %1-Abonnement fortzusetzen.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Zahlungskarte hinterlegen</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Ihr %1-Business-Konto ist voll, und Sie können keine neuen Dateien mehr hochladen</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Ihr %1-Business-Konto ist voll, und Sie können keine neuen Dateien mehr hochladen. Bitte wenden Sie sich an den Administrator Ihres %1-Business-Kontos.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Ihr Konto wurde wegen eines Verstoßes gegen die Nutzungsbedingungen gesperrt</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Ihr Konto wurde wegen eines Verstoßes gegen die Nutzungsbedingungen gesperrt. Bitte wenden Sie sich an den &lt;a href=&quot;%1&quot;&gt;%2-Support&lt;/a&gt;, um Einzelheiten zu erfahren und Ihr Konto entsperren zu lassen.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Wir können Ihr Abonnement nicht verlängern, und Ihr Konto ist jetzt gesperrt</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Wir können Ihr Abonnement mit der hinterlegten Zahlungskarte nicht verlängern, und Ihr Konto wurde gesperrt.

Um auf Ihre Dateien zuzugreifen und Ihr %1-Abonnement fortzusetzen, aktualisieren Sie Ihre Rechnungsdaten und hinterlegen Sie eine neue Zahlungskarte, um Ihr Konto zu entsperren.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Ihr Abonnement ist abgelaufen, und Ihr Konto ist jetzt gesperrt.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Ihr Abonnement ist abgelaufen, und Ihr Konto ist gesperrt.

Um auf Ihre Dateien zuzugreifen und Ihr %1-Abonnement fortzusetzen, upgraden Sie Ihr Abonnement und hinterlegen Sie eine Zahlungskarte, um Ihr Konto zu entsperren.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Datei konnte nicht heruntergeladen werden: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Der Ordner konnte nicht in einen Namen umbenannt werden, den %1 akzeptiert. Möglicherweise ist er in einem anderen Programm geöffnet. Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Die Datei konnte nicht in einen Namen umbenannt werden, den %1 akzeptiert. Möglicherweise ist sie in einem anderen Programm geöffnet. Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Der Ordnername endet mit Leerzeichen</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Der Dateiname endet mit Leerzeichen</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Nicht unterstützte ASCII-Zeichen im Ordnernamen</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Nicht unterstützte ASCII-Zeichen im Dateinamen</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Nicht unterstützte Kodierung im Ordnernamen</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Nicht unterstützte Kodierung im Dateinamen</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Ungültiges Zeichen im Ordnernamen</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Ungültiges Zeichen im Dateinamen</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Ordner in Ihrem Konto umbenannt</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Datei in Ihrem Konto umbenannt</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Der Name enthält Zeichen, die %1 nicht akzeptiert, und konnte in Ihrem Konto nicht geändert werden. Benennen Sie das Element dort um, damit es auch hier erscheint.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Der Name enthält Zeichen, die %1 nicht akzeptiert: Das Element wurde in Ihrem Konto in „%2“ umbenannt und liegt hier unter diesem Namen.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n Datei ( %1 )</numerusform>
            <numerusform>%n Dateien ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Datei konnte nicht hochgeladen werden.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>wenden Sie sich an den Support</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Die Datei konnte nicht gelöscht werden. Möglicherweise ist sie in einem anderen Programm auf Ihrem Computer geöffnet. Wenn Sie das Programm schließen, kann %1 die Datei löschen.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Der Ordner konnte nicht gelöscht werden. Möglicherweise enthält er eine Datei, die in einem anderen Programm auf Ihrem Computer geöffnet ist. Wenn Sie das Programm schließen, kann %1 den Ordner löschen.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Die Datei konnte nicht hochgeladen werden. Der Upload wird automatisch wiederholt. Wenn das Problem bestehen bleibt, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Ihr %1-Konto ist voll. Sie müssen Ihr Abonnement upgraden, um weitere Dateien hochzuladen. Gehen Sie dazu zu Ihren %2.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>Kontoeinstellungen</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Die Datei konnte nicht vom Server heruntergeladen werden. Der Download wird automatisch wiederholt. Wenn das Problem bestehen bleibt, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Die Datei konnte nicht vom Server heruntergeladen werden. Möglicherweise ist sie vorübergehend nicht verfügbar; der Download wird automatisch wiederholt. Wenn das Problem bestehen bleibt, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Die Datei konnte nicht heruntergeladen werden, weil Ihr Gerät bzw. Ihre Festplatte voll ist. Sie wird erst heruntergeladen, wenn genügend Speicherplatz frei ist.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 Datei (%1) wurde nach %2 heruntergeladen</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n Datei (%1) wurde nach %2 heruntergeladen</numerusform>
            <numerusform>%n Dateien (%1) wurden nach %2 heruntergeladen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 Datei war bereits vorhanden: Die heruntergeladene liegt daneben, als %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 Datei war bereits vorhanden: Die heruntergeladene liegt daneben, mit dem Namenszusatz „(Conflicted)“.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n Datei war bereits vorhanden: Die heruntergeladene liegt daneben, als %1.</numerusform>
            <numerusform>%n Dateien waren bereits vorhanden: Die heruntergeladenen liegen daneben, als %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n Datei war bereits vorhanden: Die heruntergeladene liegt daneben, mit dem Namenszusatz „(Conflicted)“.</numerusform>
            <numerusform>%n Dateien waren bereits vorhanden: Die heruntergeladenen liegen daneben, mit dem Namenszusatz „(Conflicted)“.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 Datei konnte nicht heruntergeladen werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n Datei konnte nicht heruntergeladen werden.</numerusform>
            <numerusform>%n Dateien konnten nicht heruntergeladen werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden, daher wird sein Inhalt nicht gesichert.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 Ordner können nicht gelesen werden, daher wird ihr Inhalt nicht gesichert: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Der Ordner %1 ist jetzt leer; seine Sicherung behält die %2 Dateien, die er enthielt, bis Sie entscheiden, ob die Sicherung dem Ordner folgt.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>%1 Dateien sind auf einmal aus dem Ordner %2 verschwunden; seine Sicherung behält sie, bis Sie entscheiden, ob die Sicherung dem Ordner folgt.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Das Entfernen aus der Sicherung wartet, bis %1 hochgeladen ist. Der Dienst lehnt die Datei immer wieder ab; solange sie nicht hochgeladen ist, wird nichts, was im Ordner %2 fehlt, aus dessen Sicherung entfernt.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Das Entfernen aus der Sicherung wartet, bis %1 und 1 weitere Datei hochgeladen sind. Der Dienst lehnt sie immer wieder ab; solange sie nicht hochgeladen sind, wird nichts, was im Ordner %2 fehlt, aus dessen Sicherung entfernt.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Das Entfernen aus der Sicherung wartet, bis %1 und %n weitere Datei hochgeladen sind. Der Dienst lehnt sie immer wieder ab; solange sie nicht hochgeladen sind, wird nichts, was im Ordner %2 fehlt, aus dessen Sicherung entfernt.</numerusform>
            <numerusform>Das Entfernen aus der Sicherung wartet, bis %1 und %n weitere Dateien hochgeladen sind. Der Dienst lehnt sie immer wieder ab; solange sie nicht hochgeladen sind, wird nichts, was im Ordner %2 fehlt, aus dessen Sicherung entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Konto: %1 | %2 belegt (Konto gesperrt)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Konto: %1 | %2 von %3 belegt</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Pausiert</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Das Konto konnte nicht gelesen werden, um seinen Sync-Ordner einzurichten.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Der Sync-Ordner in Ihrem Konto kann nicht gelesen werden (%1). Bis er wieder gelesen werden kann, wird auf keiner der beiden Seiten etwas geändert.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Der Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Zurückgehalten: %1 hier gelöschte Dateien</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Zurückgehalten: %1 in Ihrem Konto gelöschte Dateien</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Der Sync-Ordner ist nicht vorhanden</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Der Sync-Ordner fehlt</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Die Liste Ihrer Dateien ist zu groß</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 kann diesen Ordner nicht lesen (%2). Bis er wieder gelesen werden kann, wird nichts darin synchronisiert und nichts darin auf einer der beiden Seiten gelöscht: Prüfen Sie seine Berechtigungen oder ob das Laufwerk, auf dem er liegt, angeschlossen ist.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 der %2 Dateien Ihres Sync-Ordners wurden hier gelöscht, also der größte Teil seines Inhalts. %3 hat sie in Ihrem Konto nicht gelöscht: Entscheiden Sie, ob sie auch dort gelöscht oder hierher zurückgeholt werden sollen.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 der %2 Dateien Ihres Sync-Ordners wurden in Ihrem Konto gelöscht, also der größte Teil seines Inhalts. %3 hat sie hier nicht gelöscht: Entscheiden Sie, ob sie auch hier gelöscht (sie kommen in den Papierkorb) oder erneut an Ihr Konto gesendet werden sollen.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Der Sync-Ordner ist leer und enthält nicht den Status, den %1 darin speichert: Möglicherweise ist das Laufwerk, auf dem er liegt, nicht angeschlossen. Auf beiden Seiten wird nichts gelöscht; die Synchronisierung wird fortgesetzt, sobald seine Dateien wieder da sind.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Der Sync-Ordner existiert nicht mehr. Auf beiden Seiten wird nichts gelöscht. Wählen Sie den Ordner erneut, um die Synchronisierung fortzusetzen.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Die Liste der Dateien in Ihrem Konto ist größer als %1 MB – mehr, als dieser Computer verarbeiten kann. Bis sie kleiner ist, vergleicht die Synchronisierung nichts damit und ändert nichts.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Der Name von %1 ist kein gültiges UTF-8, daher wird es nicht gesichert: Benennen Sie es um, damit es gesichert wird.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 Namen sind kein gültiges UTF-8, daher werden sie nicht gesichert: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Der Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 kann dieses Element nicht synchronisieren: Sein Name ist kein gültiger UTF-8-Text, den Ihr Konto aufnehmen könnte. Es bleibt hier, wie es ist, und nichts davon wird an Ihr Konto gesendet. Benennen Sie es um, damit es synchronisiert wird.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>der Name ist für diesen Computer zu lang (%1 Byte, höchstens %2)</translation>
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
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 wurde im pausierten Modus gestartet</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>%1 wird gestartet</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Anwendung wird aktualisiert...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Dies kann je nach Größe Ihrer Sicherung einige Zeit dauern</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Wartung wird durchgeführt...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Dies kann je nach Größe Ihrer Sicherung lange dauern</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Sicherung wird bestätigt...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Die Sicherung wird erst fortgesetzt, wenn Sie %1 %2 fortsetzen</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Die neueste Version von %1 wird heruntergeladen. Bitte warten...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Anderen Ordner wählen</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 kann nicht der Sync-Ordner sein: Wählen Sie einen eigenen Ordner nur dafür.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Sync-Ordner wählen</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Der Sync-Ordner fehlt</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Viele Dateien wurden gelöscht</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Es wurde nichts gelöscht: %1 wartet auf Ihre Antwort.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Dateien im Sync-Ordner gelöscht</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 der %2 Dateien Ihres Sync-Ordners wurden auf diesem Computer gelöscht.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Das ist der größte Teil des Ordnerinhalts, daher hat %1 sie in Ihrem Konto nicht gelöscht. Sollen sie auch in Ihrem Konto gelöscht oder aus Ihrem Konto hierher zurückgeholt werden?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>Auch im Konto &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Hierher zurückholen</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Dateien in Ihrem Konto gelöscht</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 der %2 Dateien Ihres Sync-Ordners wurden in Ihrem %3-Konto gelöscht.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Das ist der größte Teil des Ordnerinhalts, daher hat %1 sie auf diesem Computer nicht gelöscht. Sollen sie auch hier gelöscht werden (sie kommen in den Papierkorb) oder erneut an Ihr Konto gesendet werden?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>Auch hier &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>Erneut an das Konto &amp;senden</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Der Sync-Ordner %1 fehlt.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Er wurde möglicherweise verschoben, umbenannt oder gelöscht. In Ihrem %1-Konto wurde nichts gelöscht. Wählen Sie den Ordner erneut (oder einen neuen), um die Synchronisierung fortzusetzen: Der Inhalt Ihres Kontos wird dorthin übertragen, und nichts darin geht verloren.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>Ordner &amp;wählen...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>&amp;Später entscheiden</translation>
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
        <translation>wird in %d Sekunden automatisch installiert</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Neue Version</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 Version %2 ist verfügbar</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Die neue Version ist heruntergeladen und kann installiert werden</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>%1 neu starten</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Das Update wartet auf Sie. Dieses Fenster schließt sich in %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Das Update wartet bis später</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UploadErrorWidget</name>
    <message>
        <source>Upload errors</source>
        <translation>Upload-Fehler</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Alle Upload-Fehler sind unten aufgeführt. Sie werden automatisch wiederholt, Sie können aber auch mit der Schaltfläche „Wiederholen“ einen neuen Versuch starten</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Prüfsumme wird berechnet</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Prüfsumme berechnet</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Wartet auf Prüfsumme</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Wird vorbereitet</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Vorbereitet</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Wird hochgeladen</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Hochgeladen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Während des Uploads geändert</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Gesicherter Ordner geleert</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>%1 Dateien sind aus dem gesicherten Ordner „%2“ verschwunden.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Sicherung behalten: Die Dateien bleiben in Ihrer Sicherung, wo Sie sie wiederherstellen können.
Sicherung folgen lassen: Die Dateien werden auch aus Ihrer Sicherung entfernt.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Sicherung behalten</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Sicherung folgen lassen</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Ihr Konto ist gesperrt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Dieser Computer wurde aus Ihrem Konto gelöscht</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Die Konfiguration von %1 muss zurückgesetzt werden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Die Konfiguration des Einrichtungsassistenten konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Die Verbindung zum Einrichtungsassistenten konnte nicht aufgebaut werden</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Der Einrichtungsassistent konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Der Einrichtungsassistent hat eine zu große Nachricht gesendet</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Der Einrichtungsassistent ist abgestürzt</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Möchten Sie ihn neu starten?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Einrichtung neu starten</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Der Ordner %1 ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Der Ordner %1 ist kein bereinigter Pfad.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Der Ordnername enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Der Pfad des Ordners ist zu lang.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Der Ordner %1 kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Bitte melden Sie sich zuerst an.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Dies gehört nicht zur erneuten Anmeldung.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Es wurde kein Token erstellt</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Mit dem Sitzungstoken konnten keine gültigen Benutzerdaten abgerufen werden</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Es konnten keine gültigen Benutzerdaten abgerufen werden: Das Sitzungstoken ist ungültig</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Fehler bei der Autorisierung</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Sie haben sich bei einem anderen Konto angemeldet, und %1 konnte den Client nicht neu konfigurieren. Die Einrichtung beginnt jetzt neu</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Die Sync-Daten konnten nicht gespeichert werden.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Es kann höchstens %n gesicherter Ordner gewählt werden.</numerusform>
            <numerusform>Es können höchstens %n gesicherte Ordner gewählt werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 ist noch nicht eingerichtet</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 ist abgemeldet</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Die Einrichtung wurde beendet, bevor sie abgeschlossen war. Wählen Sie „Öffnen“ im Menü von %1 oder starten Sie %1 erneut, um sie abzuschließen.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Sicherung und Synchronisierung warten, bis Sie sich erneut anmelden. Wählen Sie „Öffnen“ im Menü von %1 oder starten Sie %1 erneut, um sich anzumelden.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Der Sync-Ordner konnte in Ihrem Konto nicht angelegt werden: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Download starten</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Warten auf den Server</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Download wird vorbereitet</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Wählen Sie, wo der Download gespeichert werden soll:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Einige Ordner konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Bereit zum Herunterladen!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Ordner zum Speichern des Downloads wählen</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Herunterladen in den Sync-Ordner nicht möglich</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Der freie Speicherplatz konnte nicht ermittelt werden</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Warten auf die Datenbank...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Download wird gestartet</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Der Download konnte nicht vorbereitet werden</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Wird verarbeitet... %n Datei, bisher %1</numerusform>
            <numerusform>Wird verarbeitet... %n Dateien, bisher %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Freier Speicherplatz wird berechnet...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Der Ort existiert nicht. Der freie Speicherplatz kann nicht berechnet werden...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n Datei, %1</numerusform>
            <numerusform>%n Dateien, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Freier Speicherplatz am gewählten Ort: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Versionsverlauf</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Wir bewahren die 5 neuesten Versionen Ihrer Datei auf.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Freigabe aufheben</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Freigeben</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Ordner hierher ziehen</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>oder unten auf „Ordner hinzufügen“ klicken,</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>um Ihre Dateien zu sichern</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Warnung: Eine Ausnahme verhindert die Sicherung dieses Ordners.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Sicherung ausgesetzt</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Prüfung wird vorbereitet...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Ihr Konto wurde wegen eines Verstoßes gegen die Nutzungsbedingungen gesperrt </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Ihr Konto ist gesperrt</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( zum Anzeigen rechts klicken )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Wird auf dem Server angelegt...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Prüfung geplant...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Nächste Sicherung @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Wird gelöscht...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Alles in Ordnung</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Aktuell</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>%1 / %n Datei hochgeladen</numerusform>
            <numerusform>%1 / %n Dateien hochgeladen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n Fehler</numerusform>
            <numerusform>%n Fehler</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>%1 / %2 Dateien hochgeladen</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Wird pausiert...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Wird fortgesetzt...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Wird pausiert...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Ihr Konto ist voll</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Downloads verwalten...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Übertragungen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>%1-Sync-Ordner auf diesem Computer aktivieren</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>%1 mit diesem Computer synchronisieren</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Speicherort des Sync-Ordners</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Ausführliche Dateiinformationen anzeigen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>%1 bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Beim Start: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>%1 fortsetzen...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>%1 pausieren...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Mehr Speicherplatz kaufen</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Konto upgraden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Datei freigeben</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Öffentlichen Link kopieren</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Die Liste von %1 ist zu groß</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>„%1“ herunterladen</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Freigabe der Datei aufheben</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Sie haben mehrere Dateien mit demselben Namen zum Herunterladen gewählt:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Laden Sie sie einzeln herunter, jeweils in einen Ordner, in dem noch keine Datei mit diesem Namen liegt</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Ordner kann nicht zur Sicherung hinzugefügt werden</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Ihr Konto ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Fehler anzeigen</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Zu sichernden Ordner wählen</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Möchten Sie diesen Ordner wirklich aus der Sicherung entfernen?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>„%1“ prüfen</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Unterordner in „%1“ ausschließen</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>„%1“ löschen</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Sicherung von „%1“ fortsetzen</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Sicherung von „%1“ aussetzen</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 ist beim Hinzufügen des Ordners zur Sicherung auf einen Fehler gestoßen</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Fehler beim Speichern der Zeitpläne</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Möchten Sie %1 wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Proxy-Einstellungen werden geprüft...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Verbindung zum Proxy nicht möglich</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Bitte prüfen Sie Ihre Proxy-Einstellungen und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Proxy-Einstellungen bestätigt</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Der Client konnte den Server mit diesen Proxy-Einstellungen erreichen</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ungültiger Speicherort</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Der Sync-Ordner kann nicht in einem gesicherten Ordner liegen</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Ungültiger Sync-Ordner</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Der Sync-Ordner kann nicht im Installationsverzeichnis liegen</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Wählen Sie, wo der Sync-Ordner liegen soll</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Aktion kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Der Sync-Ordner muss auf einem internen Laufwerk liegen</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Der Sync-Ordner kann nicht verschoben werden</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n Datei konnte nicht hochgeladen werden.

Upgraden Sie Ihr Konto, um die Sicherung abzuschließen.</numerusform>
            <numerusform>%n Dateien konnten nicht hochgeladen werden.

Upgraden Sie Ihr Konto, um die Sicherung abzuschließen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Die ausgewählte Datei bzw. den Ordner herunterladen</numerusform>
            <numerusform>Die %n ausgewählten Dateien und Ordner herunterladen</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Ausschließen</translation>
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
        <translation>Pausieren</translation>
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
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Versteckte Dateien:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Versteckte Dateien und Ordner einbeziehen</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Übertragungsrate anzeigen in:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Protokolldatei:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Speicherort der Protokolldatei öffnen</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Konfiguration zurücksetzen:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Konto trennen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Ziehen Sie den Regler, um die Upload-Bandbreite zu begrenzen:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Maximale Anzahl gleichzeitiger Uploads</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Ziehen Sie den Regler, um die Download-Bandbreite zu begrenzen:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Maximale Anzahl gleichzeitiger Downloads</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bandbreite</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Geplante Sicherung</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Sicherung ausführen:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>An Wochenenden</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Start (hh:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Automatische Proxy-Einstellungen verwenden (empfohlen)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Keinen Proxy verwenden</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Proxy-Einstellungen manuell festlegen</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Hostname:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Authentifizierung für diesen Proxy verwenden</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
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
        <translation>Der Dienst ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Prüfen Sie Ihre Verbindung und öffnen Sie den Ordner dann erneut.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Dieser Ordner ist nicht mehr in Ihrem Konto</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Er wurde möglicherweise verschoben oder gelöscht. Die Liste zeigt das Konto in seinem aktuellen Zustand.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Der Inhalt des Ordners konnte nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Der Dienst hat mit einem Fehler geantwortet (%1). Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>In Ihrem Konto wurde nichts zu „%1“ gefunden.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Der Link der Datei konnte nicht geändert werden</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Alle Dateien, die bereits aus diesem Ordner hochgeladen wurden, kommen auf unseren Servern in den Papierkorb. Sie können sie endgültig löschen, indem Sie sich bei %1 anmelden</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Dadurch werden alle lokalen Einstellungen und gesicherten Ordner entfernt. 

Wenn Sie %1 nach dem Zurücksetzen weiter verwenden möchten, müssen Sie Ihre gesicherten Ordner erneut hinzufügen.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>%1 von %n Datei hochgeladen (%2 von %3)</numerusform>
            <numerusform>%1 von %n Dateien hochgeladen (%2 von %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>%1 von %n Datei heruntergeladen (%2 von %3)</numerusform>
            <numerusform>%1 von %n Dateien heruntergeladen (%2 von %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Benachrichtigen, wenn eine Übertragung abgeschlossen ist</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatische laufende Sicherung (Standard)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Freigegeben</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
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
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Freigegebener Ordner</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 gesichert</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 aus Ihrem Sync-Ordner hochgeladen</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 zu Ihrem Sync-Ordner hinzugefügt</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 aus Ihrem Konto gelöscht</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 aus Ihrem Sync-Ordner gelöscht</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 ist dem freigegebenen Ordner „%2“ beigetreten</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 hat den freigegebenen Ordner „%2“ verlassen</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Der Ordner „%1“ ist nicht mehr freigegeben</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 hat Sie zum freigegebenen Ordner „%2“ eingeladen</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Sie sind dem freigegebenen Ordner „%1“ beigetreten</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Sie haben den freigegebenen Ordner „%1“ verlassen</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 Datei (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n Datei (%1)</numerusform>
            <numerusform>%n Dateien (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Fehler bei der Suche...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Fehlerdetails</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problem:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synchronisierungsfehler</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 hat die folgenden Synchronisierungsprobleme festgestellt</translation>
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
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navigieren</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Zuletzt hochgeladen</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
</context>
</TS>
