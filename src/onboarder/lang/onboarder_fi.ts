<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Peruuta</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sulje</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Tallenna</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Bytes</source>
        <translation>tavua</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>kt</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mt</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Gt</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>Tt</translation>
    </message>
    <message>
        <source>%1 second(s)</source>
        <translation>%1 sekunti(a)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minuutti(a), %2 sekunti(a)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 tunti(a) %2 minuutti(a), %3 sekunti(a)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 päivä(ä), %2 tunti(a) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 päivä</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 päivää</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 tunti</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 tuntia</translation>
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
        <translation>Minä hetkenä hyvänsä</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 sekunti</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 sekuntia</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Tiedostot</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Kuvat</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Työpöytä</translation>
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
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Kyllä</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Yritä uudelleen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ohita</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Käytä</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Avaa</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Tallenna</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ohje</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Tervetuloa palveluun %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>SEURAAVA</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ALOITA</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>KIRJAUDU</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Odota</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Kirjaudu palveluun %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Lisää varmuuskopioitavat kansiot</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synkronoi tietokoneesi</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Valtuuta tietokoneesi uudelleen</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Muuta...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>Kirjautuminen avautuu selaimeen</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Ongelmia kirjautumisessa? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Kirjaudu selaimella</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Varmuuskopioi ja synkronoi tietokoneesi
palveluun %1 ja laitteidesi välillä.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Käytä %1-synkronointikansion sisältöä tietokoneellasi.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Näihin kansioihin lisäämäsi tiedostot ja tekemäsi muutokset
päivittyvät jatkuvasti palveluun %1.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Tällä laitteella ei ole voimassa olevaa istuntoa.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Synkronoi tiedostot palvelusta %1
 tietokoneesi kansioon</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Valitse varmuuskopioitavat kansiot
tietokoneeltasi palveluun %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Laite on valtuutettava uudelleen</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Otetaanko %1-synkronointikansio käyttöön tällä tietokoneella?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkronointikansion sijainti</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Valitse kansiot, jotka varmuuskopioidaan jatkuvasti palveluun %1:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Voit lisätä samanlaisia kansioita myöhemmin</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Voit muuttaa synkronoinnin asetuksia myöhemmin</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Synkronointikansio</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>ALOITETAAN</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>SELVÄ</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkronoi %1 tälle tietokoneelle</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Anna laitteelle nimi</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Automaattinen käyttöönotto on valmis!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Kun sovellus käynnistetään seuraavan kerran, se aloittaa varmuuskopioinnin ja synkronoinnin</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Käynnistä sovellus</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Paikallista palvelinta ei voitu käynnistää</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Odotetaan kirjautumista selaimessa</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Verkkoselainta ei voitu avata kirjautumista varten</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Määritetään istuntoa</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Tilisi on lukittu. Voit avata sen päivittämällä luottokorttisi tiedot</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Päivitä luottokortti</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Laitteen nimi on virheellinen. Sen on oltava 4–64 merkkiä pitkä, eikä se saa sisältää seuraavia: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Yhdistetään laitetta ja lisätään kansioita...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Tilauksesi ei salli lisää laitteita. Voit &lt;a href=&quot;#&quot;&gt;päivittää&lt;/a&gt; tilauksesi, niin saat rajattomasti laitteita.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Lisätään kansioita varmuuskopioon</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Valitse %1-synkronointikansio</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Virheellinen sijainti synkronoinnille. Sen on oltava sisäisellä levyllä</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synkronoidaan asetuksia palveluun %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Virheellinen sijainti synkronointikansiolle. Sen on oltava sisäisellä levyllä.</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Virheellinen synkronointikansio</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Synkronointikansio ei voi olla asennuskansiossa</translation>
    </message>
    <message>
        <source>Installation Code</source>
        <translation>Asennuskoodi</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Anna asennuskoodi</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>virheellinen koodi</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>anna koodi oikeassa muodossa</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Suoritetaan automaattista käyttöönottoa...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Vahvista automaattinen asennus</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Olet kirjautumassa sisään
Käyttäjä: %1
Sähköposti: %2
Jatketaanko?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Tuntematon virhe: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Siirrytään kohteeseen %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Siirrytään kohteeseen %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Jos selaimesi ei siirry sinne automaattisesti muutamassa sekunnissa, voit jatkaa itse napsauttamalla %1.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>tästä</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Kirjautuminen onnistui</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Voit nyt sulkea tämän ikkunan ja palata sovellukseen</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Kirjautuminen ei onnistunut</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Voit nyt sulkea tämän ikkunan ja palata sovellukseen</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Virheellinen paluukutsu</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Tämä sivu ei kuulu käynnissä olevaan kirjautumiseen.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – lasketaan kokoa</translation>
    </message>
</context>
</TS>
