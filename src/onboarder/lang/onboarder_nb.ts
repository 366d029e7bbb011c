<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb">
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
    <name>QObject</name>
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
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Velkommen til %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NESTE</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>LOGG INN</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Vent litt</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avslutt</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Logg inn på %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Legg til mapper som skal sikkerhetskopieres</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synkroniser datamaskinen din</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Autoriser datamaskinen din på nytt</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Endre ...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>En nettleser åpnes der du logger inn</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Problemer med å logge inn? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Logg inn med en nettleser</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Sikkerhetskopier og synkroniser datamaskinen din til
%1 og på tvers av enhetene dine.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Få tilgang til innholdet i %1-synkroniseringsmappen på datamaskinen din.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Filer du legger til og endringer du gjør i disse mappene,
speiles fortløpende til %1.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Denne enheten har ingen gyldig økt.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Synkroniser filer fra %1
 til en mappe på datamaskinen din</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Velg mapper som skal sikkerhetskopieres
fra datamaskinen din til %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Du må autorisere denne enheten på nytt</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Vil du aktivere %1-synkroniseringsmappen på denne datamaskinen?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkroniseringsmappens plassering</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Velg mapper som skal sikkerhetskopieres fortløpende til %1:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Du kan legge til flere slike mapper senere</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Du kan endre synkroniseringsinnstillingene senere</translation>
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
        <translation>SKJØNNER</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkroniser %1 til denne datamaskinen</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Velg et navn på enheten</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Det automatiske oppsettet er fullført!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Neste gang appen startes, begynner den å sikkerhetskopiere og synkronisere</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Start appen</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Kunne ikke starte den lokale serveren</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Venter på innlogging i nettleseren</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Kunne ikke åpne en nettleser for innlogging</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Konfigurerer økten</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Kontoen din er låst. Du kan låse den opp ved å oppdatere kredittkortet ditt</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Oppdater kredittkort</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Enhetsnavnet er ugyldig. Det må være mellom 4 og 64 tegn og kan ikke inneholde følgende: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Kobler til enheten og legger til mapper ...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Abonnementet ditt tillater ikke flere enheter. Du kan &lt;a href=&quot;#&quot;&gt;oppgradere&lt;/a&gt; abonnementet for å få ubegrenset antall enheter.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Legger til mapper i sikkerhetskopieringen</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Velg %1-synkroniseringsmappe</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Ugyldig plassering for synkronisering. Den må ligge på en intern disk</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synkroniserer oppsettet til %1 ...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Ugyldig plassering for synkroniseringsmappen. Den må ligge på en intern disk.</translation>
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
        <source>Installation Code</source>
        <translation>Installasjonskode</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Skriv inn installasjonskode</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>ugyldig kode</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>skriv inn en kode i riktig format</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Utfører automatisk oppsett ...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Bekreft automatisk installasjon</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Du er i ferd med å logge inn
Bruker: %1
E-post: %2
Vil du fortsette?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Ukjent feil: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Videresender til %1 ...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Videresender til %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Hvis nettleseren ikke går videre automatisk i løpet av noen sekunder, kan du klikke %1 for å fortsette manuelt.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>her</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Innloggingen er fullført</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Du kan nå lukke dette vinduet og gå tilbake til appen</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Innloggingen ble ikke fullført</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Du kan nå lukke dette vinduet og gå tilbake til appen</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Ugyldig tilbakekall</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Denne siden hører ikke til den pågående innloggingen.</translation>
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
