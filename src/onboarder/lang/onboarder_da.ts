<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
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
    <name>QObject</name>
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
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Velkommen til %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NÆSTE</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>LOG IND</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Vent venligst</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afslut</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Log ind på %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Tilføj mapper, der skal sikkerhedskopieres</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synkroniser din computer</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Godkend din computer igen</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Skift...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>Der åbnes en browser, hvor du logger ind</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Problemer med at logge ind? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Log ind med en webbrowser</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Sikkerhedskopier og synkroniser din computer til
%1 og på tværs af dine enheder.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Få adgang til indholdet af %1-synkroniseringsmappen på din computer.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Filer, du tilføjer, og ændringer, du laver i disse mapper,
spejles løbende til %1.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Denne enhed har ikke en gyldig session.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Synkroniser filer fra %1
 til en mappe på din computer</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Vælg mapper, der skal sikkerhedskopieres
fra din computer til %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Du skal godkende denne enhed igen</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Vil du aktivere %1-synkroniseringsmappen på denne computer?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkroniseringsmappens placering</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Vælg mapper, der løbende sikkerhedskopieres til %1:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Du kan tilføje flere mapper som disse senere</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Du kan ændre synkroniseringsindstillingerne senere</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Synkroniseringsmappe</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>KOM I GANG</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>FORSTÅET</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkroniser %1 til denne computer</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Vælg et navn til enheden</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Den automatiske opsætning er fuldført!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Næste gang appen startes, begynder den at sikkerhedskopiere og synkronisere</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Start appen</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Den lokale server kunne ikke startes</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Venter på login i browseren</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Der kunne ikke åbnes en webbrowser til login</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Konfigurerer sessionen</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Din konto er låst. Du kan låse den op ved at opdatere dit kreditkort</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Opdater kreditkort</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Enhedsnavnet er ugyldigt. Det skal være mellem 4 og 64 tegn og må ikke indeholde følgende: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Tilknytter enheden og tilføjer mapper...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Dit abonnement tillader ikke flere enheder. Du kan &lt;a href=&quot;#&quot;&gt;opgradere&lt;/a&gt; dit abonnement for at få et ubegrænset antal enheder.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Føjer mapper til sikkerhedskopieringen</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Vælg %1-synkroniseringsmappe</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Ugyldig placering til synkronisering. Den skal ligge på et internt drev</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synkroniserer opsætningen til %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Ugyldig placering til synkroniseringsmappen. Den skal ligge på et internt drev.</translation>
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
        <source>Installation Code</source>
        <translation>Installationskode</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Angiv installationskode</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>ugyldig kode</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>angiv en kode i det rigtige format</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Udfører automatisk opsætning...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Bekræft automatisk installation</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Du er ved at logge ind
Bruger: %1
E-mail: %2
Vil du fortsætte?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Ukendt fejl: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Viderestiller til %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Viderestiller til %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Hvis din browser ikke automatisk går videre inden for få sekunder, kan du klikke %1 for at fortsætte manuelt.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>her</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Du er logget ind</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Du kan nu lukke dette vindue og vende tilbage til appen</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Login blev ikke fuldført</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Du kan nu lukke dette vindue og vende tilbage til appen</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Ugyldigt tilbagekald</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Denne side hører ikke til det igangværende login.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – beregner størrelse</translation>
    </message>
</context>
</TS>
