<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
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
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Välkommen till %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NÄSTA</translation>
    </message>
    <message>
        <source>START</source>
        <translation>STARTA</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>LOGGA IN</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Vänta</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Logga in på %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Lägg till mappar att säkerhetskopiera</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synkronisera din dator</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Auktorisera din dator igen</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändra...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>En webbläsare öppnas där du loggar in</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Problem med inloggningen? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Logga in med en webbläsare</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Säkerhetskopiera och synkronisera din dator till
%1 och mellan dina enheter.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Kom åt innehållet i %1-synkmappen på din dator.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Filer du lägger till och ändringar du gör i de här mapparna
speglas till %1 hela tiden.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Den här enheten har ingen giltig session.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Synkronisera filer från %1
 till en mapp på din dator</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Välj mappar att säkerhetskopiera
från din dator till %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Du måste auktorisera enheten igen</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Aktivera %1-synkmappen på den här datorn?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkmappens plats</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Välj mappar att säkerhetskopiera till %1 hela tiden:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Du kan lägga till fler mappar som dessa senare</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Du kan ändra synkinställningarna senare</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Synkmapp</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>KOM IGÅNG</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>JAG FÖRSTÅR</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkronisera %1 till den här datorn</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Välj ett namn på enheten</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Den automatiska installationen är klar!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Nästa gång appen startar börjar den säkerhetskopiera och synkronisera</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Starta appen</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Det gick inte att starta den lokala servern</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Väntar på inloggning i webbläsaren</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Det gick inte att öppna en webbläsare för inloggning</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Konfigurerar sessionen</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Ditt konto är låst. Du kan låsa upp det genom att uppdatera ditt kreditkort</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Uppdatera kreditkort</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Enhetsnamnet är ogiltigt. Det måste vara mellan 4 och 64 tecken och får inte innehålla följande: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Ansluter enheten och lägger till mappar...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Ditt abonnemang tillåter inte fler enheter. Du kan &lt;a href=&quot;#&quot;&gt;uppgradera&lt;/a&gt; ditt abonnemang för att få obegränsat antal enheter.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Lägger till mappar för säkerhetskopiering</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Välj synkmapp för %1</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Ogiltig plats för synkronisering. Måste ligga på en intern enhet</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synkroniserar inställningarna till %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Ogiltig plats för synkmappen. Den måste ligga på en intern enhet.</translation>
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
        <source>Installation Code</source>
        <translation>Installationskod</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Ange installationskod</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>ogiltig kod</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>ange en kod i rätt format</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Utför automatisk installation...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Bekräfta automatisk installation</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Du är på väg att logga in
Användare: %1
E-post: %2
Fortsätta?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Okänt fel: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Vidarebefordrar till %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Vidarebefordrar till %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Om webbläsaren inte går vidare automatiskt inom några sekunder kan du klicka %1 för att fortsätta manuellt.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>här</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Inloggningen lyckades</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Du kan stänga det här fönstret nu och gå tillbaka till appen</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Inloggningen slutfördes inte</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Du kan stänga det här fönstret nu och gå tillbaka till appen</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Ogiltigt återanrop</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Sidan hör inte till den pågående inloggningen.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – beräknar storlek</translation>
    </message>
</context>
</TS>
