<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
    <name>QObject</name>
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
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Willkommen bei %1</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>LOS GEHT&apos;S</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>WEITER</translation>
    </message>
    <message>
        <source>START</source>
        <translation>STARTEN</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>VERSTANDEN</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>ANMELDEN</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Sync-Ordner</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>App starten</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Bei %1 anmelden</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Ordner zum Sichern hinzufügen</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Computer synchronisieren</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Computer erneut autorisieren</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>Zum Anmelden wird ein Browser geöffnet</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Probleme bei der Anmeldung? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Mit einem Webbrowser anmelden</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Sichern und synchronisieren Sie Ihren Computer
mit %1 und über alle Ihre Geräte.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Greifen Sie auf Ihrem Computer auf den Inhalt des %1-Sync-Ordners zu.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Dateien, die Sie in diesen Ordnern hinzufügen, und Ihre Änderungen
werden laufend nach %1 gespiegelt.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Dieses Gerät hat keine gültige Sitzung.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Dateien aus %1
 mit einem Ordner auf Ihrem Computer synchronisieren</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Wählen Sie Ordner auf Ihrem Computer,
die in %1 gesichert werden sollen</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Sie müssen dieses Gerät erneut autorisieren</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Den %1-Sync-Ordner auf diesem Computer aktivieren?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Speicherort des Sync-Ordners</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Diese Ordner laufend in %1 sichern:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Weitere Ordner wie diese können Sie später hinzufügen</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Die Sync-Einstellungen können Sie später ändern</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>%1 mit diesem Computer synchronisieren</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Gerätenamen wählen</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Automatische Einrichtung abgeschlossen!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Beim nächsten Start der App beginnen Sicherung und Synchronisierung</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Der lokale Server konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Warten auf die Anmeldung im Browser</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Für die Anmeldung konnte kein Webbrowser geöffnet werden</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Sitzung wird eingerichtet</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Ihr Konto ist gesperrt. Sie können es entsperren, indem Sie Ihre Kreditkarte aktualisieren</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Kreditkarte aktualisieren</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Der Gerätename ist ungültig. Er muss 4 bis 64 Zeichen lang sein und darf Folgendes nicht enthalten: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Gerät wird verbunden und Ordner werden hinzugefügt...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Ihr Abonnement erlaubt keine weiteren Geräte. Mit einem &lt;a href=&quot;#&quot;&gt;Upgrade&lt;/a&gt; Ihres Abonnements erhalten Sie unbegrenzt viele Geräte.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Ordner werden zur Sicherung hinzugefügt</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>%1-Sync-Ordner wählen</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Ungültiger Speicherort für die Synchronisierung. Er muss auf einem internen Laufwerk liegen</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Einrichtung wird mit %1 synchronisiert...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Ungültiger Speicherort für den Sync-Ordner. Er muss auf einem internen Laufwerk liegen.</translation>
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
        <source>Installation Code</source>
        <translation>Installationscode</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Installationscode eingeben</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>ungültiger Code</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>bitte geben Sie einen Code im richtigen Format ein</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Automatische Einrichtung läuft...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Automatische Installation bestätigen</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Sie melden sich gleich an
Benutzer: %1
E-Mail: %2
Fortfahren?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Unbekannter Fehler: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Weiterleitung zu %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Weiterleitung zu %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Falls Ihr Browser nicht innerhalb weniger Sekunden automatisch weiterleitet, klicken Sie %1, um manuell fortzufahren.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>hier</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Anmeldung erfolgreich</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Sie können dieses Fenster jetzt schließen und zur App zurückkehren</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Anmeldung nicht abgeschlossen</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Sie können dieses Fenster jetzt schließen und zur App zurückkehren</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Ungültiger Rückruf</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Diese Seite gehört nicht zur laufenden Anmeldung.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – Größe wird berechnet</translation>
    </message>
</context>
</TS>
