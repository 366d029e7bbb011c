<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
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
    <name>QObject</name>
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
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Welkom bij %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>VOLGENDE</translation>
    </message>
    <message>
        <source>START</source>
        <translation>STARTEN</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>INLOGGEN</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Even geduld</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Inloggen bij %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Mappen voor de back-up toevoegen</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Je computer synchroniseren</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Je computer opnieuw autoriseren</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Wijzigen...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>Er wordt een browser geopend om in te loggen</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Problemen met inloggen? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Inloggen met een webbrowser</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Maak een back-up van je computer en synchroniseer hem met
%1 en al je apparaten.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Open de inhoud van de %1-synchronisatiemap op je computer.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Bestanden die je toevoegt en wijzigingen die je aanbrengt in deze mappen,
worden voortdurend naar %1 gespiegeld.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Dit apparaat heeft geen geldige sessie.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Bestanden uit %1 synchroniseren
 met een map op je computer</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Kies mappen voor de back-up
van je computer naar %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Je moet dit apparaat opnieuw autoriseren</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>De %1-synchronisatiemap op deze computer inschakelen?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Locatie van de synchronisatiemap</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Kies mappen die voortdurend naar %1 worden geback-upt:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Je kunt later meer van zulke mappen toevoegen</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Je kunt de synchronisatie-instellingen later wijzigen</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Synchronisatiemap</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>AAN DE SLAG</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>BEGREPEN</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>%1 synchroniseren met deze computer</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Kies een apparaatnaam</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Automatische installatie voltooid!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>De volgende keer dat de app start, begint hij met back-up en synchronisatie</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>App starten</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Kan de lokale server niet starten</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Wachten op inloggen in de browser</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Kan geen webbrowser openen om in te loggen</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Sessie configureren</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Je account is geblokkeerd. Je kunt het deblokkeren door je creditcard bij te werken</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Creditcard bijwerken</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>De apparaatnaam is ongeldig. Hij moet 4 tot 64 tekens lang zijn en mag het volgende niet bevatten: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Apparaat verbinden en mappen toevoegen...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Je abonnement staat geen extra apparaten toe. Je kunt je abonnement &lt;a href=&quot;#&quot;&gt;upgraden&lt;/a&gt; voor een onbeperkt aantal apparaten.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Mappen aan de back-up toevoegen</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>%1-synchronisatiemap kiezen</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Ongeldige locatie voor synchronisatie. Die moet op een interne schijf staan</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Installatie synchroniseren naar %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Ongeldige locatie voor de synchronisatiemap. Die moet op een interne schijf staan.</translation>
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
        <source>Installation Code</source>
        <translation>Installatiecode</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Voer de installatiecode in</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>ongeldige code</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>voer een code in de juiste notatie in</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Automatische installatie uitvoeren...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Automatische installatie bevestigen</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Je staat op het punt in te loggen
Gebruiker: %1
E-mail: %2
Doorgaan?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Onbekende fout: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Doorsturen naar %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Doorsturen naar %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Als je browser daar niet binnen een paar seconden automatisch heen gaat, klik dan %1 om handmatig verder te gaan.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>hier</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Inloggen gelukt</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Je kunt dit venster nu sluiten en teruggaan naar de app</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Inloggen niet voltooid</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Je kunt dit venster nu sluiten en teruggaan naar de app</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Ongeldige terugkoppeling</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Deze pagina hoort niet bij de lopende aanmelding.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – grootte berekenen</translation>
    </message>
</context>
</TS>
