<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Tilisi on lukittu.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Päivitä maksutietosi avataksesi sen.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Päivitä tiedot</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Sulje %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Palauta ohjelman alkutila</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Näitä kansioita ei ole olemassa: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Näitä kansioiden nimiä ei voi käyttää: %1</translation>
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
        <translation>Lähetä sovelluksen lokit</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 havaitsi kaatumisen. Haluatko lähettää kaatumisraportin kehittäjille?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Lähetä</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Lähetä</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Lähetä sovelluksen lokit ja vianetsintätiedot kohteeseen %1

Lähetä painamalla ”%2”</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Lähetämme parhaillaan kaatumiseen liittyviä tiedostoja. Voit sulkea tämän ikkunan keskeyttämättä lähetystä</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Piilota</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Valmis</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>Laite on poistettu palvelimelta.

Jotta toimintaa voi jatkaa, sovelluksen asetukset on palautettava.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>Jonossa</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Vahvistetaan</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Ladataan</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Virhe</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Tunnistautumisvirhe</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Valmis</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Tiedostonimi</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Edistyminen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Nopeus</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Koko</translation>
    </message>
</context>
<context>
    <name>DownloadQueueModel</name>
    <message>
        <source>Id</source>
        <translation>Tunnus</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Mistä</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Minne</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Valmiina</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Yhteensä</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Latausjonot</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Alla on luettelo kaikista aloittamistasi latauksista.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Virheellinen tarkistussumma</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Kuvaa ei voi lukea</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Piilota</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Virhe ohjelman päivityksessä</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Yritetään uudelleen...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Yritetään uudelleen %n sekunnin kuluttua</numerusform>
            <numerusform>Yritetään uudelleen %n sekunnin kuluttua</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n tiedosto kohteesta %1</numerusform>
            <numerusform>%n tiedostoa kohteesta %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n kansio, %1 kohteesta %2</numerusform>
            <numerusform>%n kansiota, %1 kohteesta %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n tiedosto</numerusform>
            <numerusform>%n tiedostoa</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Poissulkemiset</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Taso ylöspäin</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Ota muutokset käyttöön</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Jätetäänkö ”%1” pois varmuuskopiosta?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Jätetäänkö %n kohde pois varmuuskopiosta?</numerusform>
            <numerusform>Jätetäänkö %n kohdetta pois varmuuskopiosta?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Pois jätettyä kohdetta ei enää varmuuskopioida. Sen kopio tililläsi voi jäädä sinne nykyisellään tai siirtyä tilisi roskakoriin, josta voit palauttaa sen vielä jonkin aikaa.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Pois jätettyjä kohteita ei enää varmuuskopioida. Niiden kopiot tililläsi voivat jäädä sinne nykyisellään tai siirtyä tilisi roskakoriin, josta voit palauttaa ne vielä jonkin aikaa.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Säilytä kopio tilillä</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Säilytä kopiot tilillä</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Siirrä kopio roskakoriin</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Siirrä kopiot roskakoriin</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Otetaanko poissulkemisiin tehdyt muutokset käyttöön?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Tässä ikkunassa tekemiäsi muutoksia ei ole vielä otettu käyttöön.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Hylkää</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Kansio</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-tiedosto</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Tiedosto</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Koko</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tyyppi</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Muokattu</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Poistu koko näytöstä</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Seuraava kuva</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Edellinen kuva</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Kuvaa ei voi näyttää.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Lopeta jakaminen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Jaa</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Julkinen linkki</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Ladataan linkkiä...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Kopioi linkki</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Julkisen linkin luominen epäonnistui. Yritä uudelleen </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Kansiota ei voitu jakaa</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Vain synkronointikansion sisällä olevia kansioita voi jakaa.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Kansio, jota yritit jakaa, on jaetun kansion ”%1” sisällä.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Kansio, jota yritit jakaa, sisältää jo jaetun kansion ”%1”.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Sisäkkäiset jaot eivät ole mahdollisia</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Kansiota ei voitu jakaa, koska sitä ei ole vielä synkronoitu palvelimelle.

Yritä myöhemmin uudelleen</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Tarkista päivitykset</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Versio %1 on valmis asennettavaksi</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Asenna päivitys</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Ajan tasalla!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Ajan tasalla</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Työskentelee</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Keskeytetty</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Keskeytetään</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Ei yhteyttä</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Pysäytetään</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Pysäytetty</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Vaatii huomiota</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Käynnistyy</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synkronointiongelma. Näytä tiedot...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Lähetysongelma. Näytä tiedot...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Avaa</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Tietoja</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Ohje ja tuki</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Päivitä tili</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Lopeta</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Lähetetään %1/%2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Ladataan %1/%2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Tämä tietokone poistettiin tililtäsi</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1: ei yhteyttä</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Palveluun ei saada yhteyttä. Varmuuskopiointi ja synkronointi jatkuvat, kun yhteys palaa.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Varmuuskopioitava kansio ”%1” vaatii huomiota</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n varmuuskopioitava kansio vaatii huomiota: %1</numerusform>
            <numerusform>%n varmuuskopioitavaa kansiota vaatii huomiota: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Ladataan 1 kansio</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Ladataan %1 kansiota</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synkronoidaan</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Tarkistetaan varmuuskopioitavia kansioita</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Keskeytetään...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Jatka</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Keskeytä</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Tapahtui virhe</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Päivitystä ei voitu asentaa oikein: %1
Lataa ja asenna uusin versio itse</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Synkronointi ei jatku ennen kuin jatkat sovelluksen %1 toimintaa</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Sovellusvirhe: %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Synkronointi on pysähtynyt</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Synkronoinnissa tapahtui vakava virhe</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 on palautettava alkutilaan</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>%1-sovellus ei enää toimi %2-tilisi kanssa</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Käytät %1-sovellusta tiedostojesi varmuuskopiointiin ja synkronointiin, mutta %2-tilisi ei enää toimi tämän sovelluksen kanssa

Lataa uusi sovellus jatkaaksesi</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Palauta %1 alkutilaan ja kirjaudu toisena käyttäjänä</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Sulje sovellus ja lataa oikea sovellus</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Ohjelma on päivitettävä</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Tämä ohjelman versio on poistettu käytöstä. Päivitä ohjelma.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Tiedostoa ei voitu jakaa</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Tiedostoa ei löytynyt palvelimelta</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Tiedosto jaettu!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Jaetun tiedoston linkki kopioitiin leikepöydälle</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Synkronoinnin asetuksissa on virhe.

Käyttöönotto ei luultavasti onnistunut.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Synkronointikansion tilatiedosto jätettiin ennalleen</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Sijainnissa %1 on jotain muuta kuin tiedosto (esimerkiksi linkki). %2 ei koske siihen ja jatkaa synkronointia; poista se, jotta %2 voi taas säilyttää tilansa siellä.</translation>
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
        <translation>Valitse varmuuskopioitavalle kansiolle toinen nimi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Kokeile nimeä</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Nimi ei saa olla tyhjä, ”.” tai ”..”, eikä se saa sisältää merkkiä ”/”. Kirjoita toinen nimi.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Kansioita ei voi lisätä varmuuskopioon, kun se on pysäytetty</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Kansio on jo varmuuskopiossa</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Kansion nimi ei saa olla tyhjä, ”.” tai ”..”, eikä se saa sisältää merkkiä ”/”</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Laitteen nimeä ei voi käyttää kansiona palvelussa</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Kansio sisältää yhden tai useamman virheellisen merkin</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Kansio sisältää virheellisen merkin: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Lisätyn kansion nimi saa olla enintään 64 merkkiä pitkä</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Kansio on synkronointikansiossasi, eikä sitä voi lisätä varmuuskopioon. Kaikki synkronointikansion tiedostot ja kansiot lähetetään automaattisesti ja synkronoidaan kaikkien rekisteröityjen laitteidesi välillä.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Polku on ristiriidassa olemassa olevan varmuuskopion kanssa: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Palvelimen tilaa ei voitu tarkistaa ennen kansion lisäämistä varmuuskopioon. Yritä myöhemmin uudelleen</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Yritimme käyttää nimeä ”%1”, mutta se oli jo varattu</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Varmuuskopioitavaa kansiota %1 ei löydy; sen varmuuskopio säilytetään ennallaan. Varmuuskopiointi jatkuu, kun kansio on taas saatavilla.</translation>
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
        <translation>Päivitys saatavilla</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Hanki täysin uusi %1-sovellus järjestelmään %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Lataa &amp;&amp; asenna</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Lataa &amp;&amp; asenna</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ei nyt</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>polku ei ole kansionsa sisällä</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>jokin polun kansioista on linkki</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>kohde on linkki</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>jokin polun kansioista ei ole kansio</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>kohde ei ole tavallinen tiedosto</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>tiedostolla on muita kovia linkkejä</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>tiedosto kuuluu toiselle käyttäjälle</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>kohde muuttui sitä luettaessa</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>kohdetta ei ole olemassa</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>järjestelmä kieltäytyi</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Pistokeoperaation aikakatkaisu</translation>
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
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Yhteys suljettiin</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Yhteys evättiin</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Palvelinta %1 ei löytynyt</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL-kättely epäonnistui</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Turvaton uudelleenohjaus</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Välityspalvelin vaatii todennuksen</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Välityspalvelin hylkäsi yhteyden</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Yhteys välityspalvelimeen evättiin</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Liian monta uudelleenohjausta</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Toiminto peruutettiin</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Virhe siirrettäessä %1 – palvelin vastasi: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Tiedoston poistaminen epäonnistui.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Kansion poistaminen epäonnistui.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>%1-tilisi on täynnä.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Tiedoston lataaminen epäonnistui.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Laitteella ei ole vapaata tilaa.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Tuntematon virhe %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Lataus valmis!</translation>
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
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 tiedosto ( %2 )</translation>
    </message>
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
        <source>Clear</source>
        <translation>Tyhjennä</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Latausjonoa ei voi keskeyttää, kun toiminta on tauolla</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Tietoja: %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Tekijänoikeus %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Käyttöehdot</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versio %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Poistetaanko ”%1” varmuuskopiosta?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Kansio säilyy tällä tietokoneella. Sen varmuuskopiointi lopetetaan ja se poistetaan tililtäsi.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Poista varmuuskopiosta</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Lisätäänkö ”%1” varmuuskopioon?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Kaikki kansion sisältö lähetetään tilillesi ja pidetään ajan tasalla.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Lisää varmuuskopioon</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Poistetut kansiot</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Seuraavia varmuuskopioitavia kansioita ei voitu luoda, ja ne poistettiin:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Poistettu</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Rajoittamaton</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>ei tiedostoja</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Näytä kaatumisraportoija</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Avaa lokitiedoston sijainti</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Keskeytetty</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Yhdistetään palvelimeen...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Tili: %1 | %2 käytetty</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Tilisi on lukittu</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ei nyt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Emme voi uusia tilaustasi, etkä voi enää lähettää uusia tiedostoja</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Maksukortissasi on ongelma, emmekä voi uusia tilaustasi. Tilisi on nyt lukittu, etkä voi lähettää uusia tiedostoja.

Päivitä laskutustietosi ja rekisteröi uusi maksukortti avataksesi tilisi ja jatkaaksesi %1-tilaustasi.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Vaihda maksukortti</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Tilauksesi on päättynyt, etkä voi enää lähettää uusia tiedostoja</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Tilauksesi on päättynyt. Tilisi on lukittu, etkä voi lähettää uusia tiedostoja.

Päivitä tilauksesi ja rekisteröi maksukortti avataksesi tilisi ja jatkaaksesi %1-tilaustasi.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Rekisteröi maksukortti</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>%1-yritystilisi on täynnä, etkä voi enää lähettää uusia tiedostoja</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>%1-yritystilisi on täynnä, etkä voi enää lähettää uusia tiedostoja. Ota yhteyttä %1-yritystilisi ylläpitäjään.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Tilisi on lukittu käyttöehtojen rikkomisen vuoksi</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Tilisi on lukittu käyttöehtojen rikkomisen vuoksi. Ota yhteyttä &lt;a href=&quot;%1&quot;&gt;%2-tukeen&lt;/a&gt;, niin saat lisätietoja ja ohjeet tilin avaamiseen.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Emme voi uusia tilaustasi, ja tilisi on nyt lukittu</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Emme voi uusia tilaustasi rekisteröidyllä maksukortilla, ja tilisi on lukittu.

Päästäksesi käsiksi tiedostoihisi ja jatkaaksesi %1-tilaustasi päivitä laskutustietosi ja rekisteröi uusi maksukortti tilin avaamiseksi.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Tilauksesi on päättynyt, ja tilisi on nyt lukittu.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Tilauksesi on päättynyt, ja tilisi on lukittu.

Päästäksesi käsiksi tiedostoihisi ja jatkaaksesi %1-tilaustasi päivitä tilauksesi ja rekisteröi maksukortti tilin avaamiseksi.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Tiedoston lataaminen epäonnistui: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Kuvaus</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Polku</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Kansion nimeäminen uudelleen muotoon, jonka %1 hyväksyy, epäonnistui. Kansio voi olla auki toisessa ohjelmassa. Yritä sulkea ohjelma.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Tiedoston nimeäminen uudelleen muotoon, jonka %1 hyväksyy, epäonnistui. Tiedosto voi olla auki toisessa ohjelmassa. Yritä sulkea ohjelma.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Kansion nimen lopussa on välilyönti</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Tiedoston nimen lopussa on välilyönti</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Kansion nimessä on ASCII-merkkejä, joita ei tueta</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Tiedoston nimessä on ASCII-merkkejä, joita ei tueta</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Kansion nimen merkistöä ei tueta</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Tiedoston nimen merkistöä ei tueta</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Virheellinen merkki kansion nimessä</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Virheellinen merkki tiedoston nimessä</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Kansio nimettiin uudelleen tililläsi</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Tiedosto nimettiin uudelleen tililläsi</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Nimessä on merkkejä, joita %1 ei hyväksy, eikä sitä voitu nimetä uudelleen tililläsi. Nimeä se uudelleen siellä, niin se tulee myös tänne.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Nimessä on merkkejä, joita %1 ei hyväksy: se nimettiin tililläsi muotoon ”%2” ja on täällä sillä nimellä.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n tiedosto ( %1 )</numerusform>
            <numerusform>%n tiedostoa ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Tiedoston lähettäminen epäonnistui.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>ota yhteyttä tukeen</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Tiedostoa ei voitu poistaa. Se voi olla auki jossakin toisessa tietokoneesi ohjelmassa. Jos suljet ohjelman, %1 voi poistaa tiedoston.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Kansiota ei voitu poistaa. Se voi sisältää tiedoston, joka on auki jossakin toisessa tietokoneesi ohjelmassa. Jos suljet ohjelman, %1 voi poistaa kansion.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Tiedostoa ei voitu lähettää. Lähetystä yritetään automaattisesti uudelleen. Jos ongelma jatkuu, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>%1-tilisi on täynnä, ja sinun on päivitettävä tilauksesi voidaksesi jatkaa tiedostojen lähettämistä. Päivitä tilauksesi %2.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>tilin asetuksissa</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Tiedoston lataaminen palvelimelta epäonnistui. Latausta yritetään automaattisesti uudelleen. Jos ongelma jatkuu, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Tiedoston lataaminen palvelimelta epäonnistui. Tiedosto voi olla tilapäisesti saavuttamattomissa, ja latausta yritetään automaattisesti uudelleen. Jos ongelma jatkuu, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Tiedostoa ei voitu ladata, koska laitteesi tai kiintolevysi on täynnä. Tiedostoa ei ladata ennen kuin vapautat sille riittävästi tilaa.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 tiedosto (%1) ladattiin kansioon %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n tiedosto (%1) ladattiin kansioon %2</numerusform>
            <numerusform>%n tiedostoa (%1) ladattiin kansioon %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 ja %n muu</numerusform>
            <numerusform>%1 ja %n muuta</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 tiedosto oli jo olemassa: ladattu tiedosto on sen vieressä nimellä %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 tiedosto oli jo olemassa: ladattu tiedosto on sen vieressä, ja sen nimeen on lisätty merkintä ”(Conflicted)”.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n tiedosto oli jo olemassa: ladattu tiedosto on sen vieressä nimellä %1.</numerusform>
            <numerusform>%n tiedostoa oli jo olemassa: ladatut tiedostot ovat niiden vieressä nimillä %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n tiedosto oli jo olemassa: ladattu tiedosto on sen vieressä, ja sen nimeen on lisätty merkintä ”(Conflicted)”.</numerusform>
            <numerusform>%n tiedostoa oli jo olemassa: ladatut tiedostot ovat niiden vieressä, ja niiden nimiin on lisätty merkintä ”(Conflicted)”.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 tiedostoa ei voitu ladata.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n tiedostoa ei voitu ladata.</numerusform>
            <numerusform>%n tiedostoa ei voitu ladata.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Kansiota %1 ei voi lukea, joten sen sisältöä ei varmuuskopioida.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 kansiota ei voi lukea, joten niiden sisältöä ei varmuuskopioida: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Kansio %1 on nyt tyhjä; sen varmuuskopio säilyttää kansion aiemmat tiedostot (%2 kpl), kunnes valitset, seuraako varmuuskopio kansiota.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Kansiosta %2 katosi kerralla %1 tiedostoa; sen varmuuskopio säilyttää ne, kunnes valitset, seuraako varmuuskopio kansiota.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Poistot odottavat, kunnes tiedosto %1 on lähetetty. Palvelu hylkää sen jatkuvasti; ennen kuin se on lähetetty, mitään kansiosta %2 kadonnutta ei poisteta sen varmuuskopiosta.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Poistot odottavat, kunnes tiedosto %1 ja 1 muu tiedosto on lähetetty. Palvelu hylkää ne jatkuvasti; ennen kuin ne on lähetetty, mitään kansiosta %2 kadonnutta ei poisteta sen varmuuskopiosta.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Poistot odottavat, kunnes tiedosto %1 ja %n muu tiedosto on lähetetty. Palvelu hylkää ne jatkuvasti; ennen kuin ne on lähetetty, mitään kansiosta %2 kadonnutta ei poisteta sen varmuuskopiosta.</numerusform>
            <numerusform>Poistot odottavat, kunnes tiedosto %1 ja %n muuta tiedostoa on lähetetty. Palvelu hylkää ne jatkuvasti; ennen kuin ne on lähetetty, mitään kansiosta %2 kadonnutta ei poisteta sen varmuuskopiosta.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Tili: %1 | %2 käytetty (tili lukittu)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Tili: %1 | %2 / %3 käytetty</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Keskeytetty</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Tiliä ei voitu lukea sen synkronointikansion määrittämiseksi.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Tililläsi olevaa synkronointikansiota ei voi lukea (%1). Kummallakaan puolella ei muuteta mitään, ennen kuin sen voi taas lukea.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Kansiota ei voi lukea</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Odottaa: täällä poistettu %1 tiedostoa</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Odottaa: tililläsi poistettu %1 tiedostoa</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Synkronointikansiota ei ole</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkronointikansio puuttuu</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>Tiedostoluettelosi on liian suuri</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 ei voi lukea tätä kansiota (%2). Mitään sen sisällöstä ei synkronoida eikä poisteta kummallakaan puolella, ennen kuin sen voi taas lukea: tarkista kansion käyttöoikeudet tai se, onko levy, jolla kansio on, kytkettynä.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>Synkronointikansiosi %2 tiedostosta %1 poistettiin täällä, eli suurin osa sen sisällöstä. %3 ei ole poistanut niitä tililtäsi: valitse, poistetaanko ne sieltäkin vai palautetaanko ne tänne.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>Synkronointikansiosi %2 tiedostosta %1 poistettiin tililläsi, eli suurin osa sen sisällöstä. %3 ei ole poistanut niitä täältä: valitse, poistetaanko ne täältäkin (ne siirretään roskakoriin) vai lähetetäänkö ne uudelleen tilillesi.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Synkronointikansio on tyhjä eikä sisällä tilaa, jota %1 säilyttää siinä: levy, jolla kansio on, ei ehkä ole kytkettynä. Kummallakaan puolella ei poisteta mitään; synkronointi jatkuu, kun kansion tiedostot palaavat.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Synkronointikansiota ei enää ole. Kummallakaan puolella ei poisteta mitään. Jatka synkronointia valitsemalla kansio uudelleen.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>Tililläsi olevien tiedostojen luettelo on suurempi kuin %1 Mt, eli enemmän kuin tämä tietokone pystyy käsittelemään. Synkronointi ei vertaa siihen mitään eikä muuta mitään, ennen kuin se on pienempi.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Kohteen %1 nimi ei ole kelvollista UTF-8:aa, joten sitä ei varmuuskopioida: nimeä se uudelleen, niin se varmuuskopioidaan.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 nimeä ei ole kelvollista UTF-8:aa, joten niitä ei varmuuskopioida: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Nimi ei ole kelvollista UTF-8:aa</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 ei voi synkronoida tätä kohdetta: sen nimi ei ole kelvollista UTF-8-tekstiä, jota tilisi voisi säilyttää. Se pysyy täällä sellaisenaan, eikä mitään siitä lähetetä tilillesi. Nimeä se uudelleen, niin se synkronoidaan.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>nimi on liian pitkä tälle tietokoneelle (%1 tavua, enintään %2)</translation>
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
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 käynnistettiin keskeytettynä</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Käynnistetään %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Päivitetään sovellusta...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Tämä voi kestää hetken varmuuskopiosi koosta riippuen</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Suoritetaan ylläpitoa...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Tämä voi kestää kauan varmuuskopiosi koosta riippuen</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Vahvistetaan varmuuskopiota...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Varmuuskopiointi ei jatku ennen kuin %1 jatkat sovelluksen %2 toimintaa</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Ladataan sovelluksen %1 uusinta versiota. Odota...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Valitse toinen kansio</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 ei voi olla synkronointikansio: valitse sille erillinen kansio.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Valitse synkronointikansio</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Synkronointikansio puuttuu</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Monta tiedostoa poistettiin</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Mitään ei poistettu: %1 odottaa vastaustasi.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>ja %1 muuta</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Synkronointikansiosta poistettiin tiedostoja</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>Synkronointikansiosi %2 tiedostosta %1 poistettiin tällä tietokoneella.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Se on suurin osa kansion sisällöstä, joten %1 ei ole poistanut niitä tililtäsi. Poistetaanko ne tililtäsikin vai palautetaanko ne tänne tililtäsi?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>Poista ne &amp;tililtä</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Palauta ne tänne</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Tililtäsi poistettiin tiedostoja</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>Synkronointikansiosi %2 tiedostosta %1 poistettiin %3-tililläsi.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Se on suurin osa kansion sisällöstä, joten %1 ei ole poistanut niitä tältä tietokoneelta. Poistetaanko ne täältäkin (ne siirretään roskakoriin) vai lähetetäänkö ne uudelleen tilillesi?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>Poista ne &amp;täältä</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Lähetä ne uudelleen tilille</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Synkronointikansio %1 puuttuu.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Se on ehkä siirretty, nimetty uudelleen tai poistettu. %1-tililtäsi ei ole poistettu mitään. Jatka synkronointia valitsemalla kansio uudelleen (tai uusi kansio): tilisi sisältö tuodaan siihen, eikä mitään sen sisällöstä menetetä.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Valitse kansio...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Päätä &amp;myöhemmin</translation>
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
        <translation>asennetaan automaattisesti %d sekunnin kuluttua</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Käynnistä uudelleen</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ei nyt</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – uusi versio</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1, versio %2, on saatavilla</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>Uusi versio on ladattu ja valmis asennettavaksi</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Julkaisutiedot</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Käynnistä %1 uudelleen</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>Päivitys odottaa sinua. Tämä ikkuna sulkeutuu: %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>Päivitys odottaa myöhempään</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n sekunti</numerusform>
            <numerusform>%n sekuntia</numerusform>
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
        <translation>Lähetysvirheet</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Kaikki lähetysvirheet näkyvät alla. Niitä yritetään automaattisesti uudelleen, mutta voit myös yrittää uudelleen heti painamalla ”Yritä uudelleen”</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Yritä uudelleen</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>Jonossa</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Lasketaan tarkistussummaa</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Tarkistussumma laskettu</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Odottaa tarkistussummaa</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Valmistellaan</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Valmisteltu</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Lähetetään</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Lähetetty</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Virhe</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Muuttui lähetyksen aikana</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Tiedostonimi</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Edistyminen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Nopeus</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Valmiina</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Koko</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Varmuuskopioitava kansio tyhjeni</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Varmuuskopioitavasta kansiosta ”%2” on kadonnut %1 tiedostoa.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Säilytä varmuuskopio: tiedostot jäävät varmuuskopioosi, josta voit palauttaa ne.
Seuraa kansiota: tiedostot poistetaan myös varmuuskopiostasi.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Säilytä varmuuskopio</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Seuraa kansiota</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Tilisi on lukittu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Tämä tietokone on poistettu tililtäsi</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Sovelluksen %1 asetukset on palautettava</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Palauta</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Ohjatun käyttöönoton asetuksia ei voitu ladata</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Yhteyttä ohjattuun käyttöönottoon ei voitu avata</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Ohjattua käyttöönottoa ei voitu käynnistää</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>Ohjattu käyttöönotto lähetti liian suuren viestin</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>Ohjattu käyttöönotto kaatui</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Haluatko käynnistää sen uudelleen?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Käynnistä käyttöönotto uudelleen</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Lopeta %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Kansio %1 ei ole absoluuttinen polku.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Kansio %1 ei ole siisti polku.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Kansion nimessä on ohjausmerkki.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Kansion polku on liian pitkä.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Kansiota %1 ei voi käyttää.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Kirjaudu ensin sisään.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Tämä ei kuulu uudelleenkirjautumiseen.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Tunnistetta ei luotu</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Kelvollisia käyttäjätietoja ei saatu istunnon tunnisteella</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Kelvollisia käyttäjätietoja ei saatu: istunnon tunniste on virheellinen</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Virhe valtuutuksessa</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Kirjauduit toiselle tilille, eikä %1 voinut määrittää ohjelmaa uudelleen. Käyttöönotto aloitetaan alusta</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Synkronoinnin tietoja ei voitu tallentaa.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Enintään %n varmuuskopioitava kansio voidaan valita.</numerusform>
            <numerusform>Enintään %n varmuuskopioitavaa kansiota voidaan valita.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 ei ole vielä käyttövalmis</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>Olet kirjautunut ulos sovelluksesta %1</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Käyttöönotto suljettiin ennen kuin se oli valmis. Viimeistele se valitsemalla %1-valikosta Avaa tai käynnistämällä %1 uudelleen.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Varmuuskopiointi ja synkronointi odottavat, kunnes kirjaudut uudelleen sisään. Kirjaudu sisään valitsemalla %1-valikosta Avaa tai käynnistämällä %1 uudelleen.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Synkronointikansiota ei voitu luoda tilillesi: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Aloita lataus</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Odotetaan palvelinta</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Valmistellaan latausta</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Muuta</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Valitse, minne lataus tallennetaan:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Joitakin kansioita ei voitu lukea</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Valmis ladattavaksi!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Valitse kansio, johon lataus tallennetaan</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Synkronointikansioon ei voi ladata</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Levytilan selvittäminen järjestelmästä epäonnistui</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Odotetaan tietokantaa...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Aloitetaan lataus</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Latausta ei voitu valmistella</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Käsitellään... %n tiedosto, tähän mennessä %1</numerusform>
            <numerusform>Käsitellään... %n tiedostoa, tähän mennessä %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Lasketaan vapaata tilaa...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>Sijaintia ei ole. Vapaata tilaa ei voi laskea...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n tiedosto, %1</numerusform>
            <numerusform>%n tiedostoa, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Vapaata tilaa valitussa sijainnissa: %1 Gt</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Seuraava kuva</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Edellinen kuva</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Versiohistoria</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Säilytämme tiedostosi 5 viimeisintä versiota.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Ei esikatselua</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Lataa</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Lopeta jakaminen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Jaa</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Vedä kansioita tähän</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>tai napsauta alla ”Lisää kansio”</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>varmuuskopioidaksesi tiedostosi</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Varoitus: poissulkeminen estää tämän kansion varmuuskopioinnin.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Ei löytynyt</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Varmuuskopiointi keskeytetty</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Valmistellaan tarkistusta...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Tarkistetaan...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Tilisi on lukittu käyttöehtojen rikkomisen vuoksi </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Tilisi on lukittu</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( näytä napsauttamalla hiiren oikealla )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Lisätään...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Luodaan palvelimelle...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Tarkistus jonossa...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Seuraava varmuuskopiointi @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Pysäytetty</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Pysäytetään...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Poistetaan...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Kaikki kunnossa</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Joutilas</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Ajan tasalla</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Lähetetty %1 / %n tiedosto</numerusform>
            <numerusform>Lähetetty %1 / %n tiedostoa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n virhe</numerusform>
            <numerusform>%n virhettä</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Lähetetty %1 / %2 tiedostoa</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Keskeytetty</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Ei yhteyttä</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Keskeytetään...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Jatketaan...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Keskeytetään...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Tilisi on täynnä</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synkronointi</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Hallitse latauksia...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Varmuuskopio</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Siirrot</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Kesto</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Rajoittamaton</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Ota %1-synkronointikansio käyttöön tällä tietokoneella</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synkronoi %1 tälle tietokoneelle</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Synkronointikansion sijainti</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Muuta...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Näytä tiedoston tarkat tiedot</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Valitse kaikki</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Käynnistä %1 kirjautumisen yhteydessä</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Käynnistettäessä: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Jatka %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Keskeytä %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Osta lisää tallennustilaa</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Päivitä tili</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Päivitä nyt</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Lataa</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Jaa tiedosto</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Kopioi julkinen linkki</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>Kohteen %1 luettelo on liian suuri</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Lataa ”%1”</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Lopeta tiedoston jakaminen</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Valitsit ladattavaksi useita samannimisiä tiedostoja:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Lataa ne erikseen ja kansioon, jossa ei ole samannimistä tiedostoa</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Kansiota ei voi lisätä varmuuskopioon</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Tilisi on kirjoituslukittu</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Näytä virheet</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Valitse varmuuskopioitava kansio</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Haluatko varmasti poistaa tämän kansion varmuuskopiosta?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Tarkista ”%1”</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Jätä pois kansion ”%1” alikansiot</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Poista ”%1”</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Jatka kansion ”%1” varmuuskopiointia</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Keskeytä kansion ”%1” varmuuskopiointi</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 kohtasi virheen lisätessään kansiota varmuuskopioon</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Aikataulujen tallentaminen epäonnistui</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Haluatko varmasti palauttaa sovelluksen %1 alkutilaan?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Tarkistetaan välityspalvelimen asetuksia...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Käytä</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Välityspalvelimeen ei saatu yhteyttä</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Tarkista välityspalvelimen asetukset ja yritä uudelleen</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Välityspalvelimen asetukset toimivat</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Ohjelma tavoitti palvelimen näillä välityspalvelimen asetuksilla</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Virheellinen sijainti</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Synkronointikansio ei voi olla varmuuskopioitavassa kansiossa</translation>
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
        <source>Choose where to put the syncronization folder</source>
        <translation>Valitse synkronointikansion sijainti</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Toimintoa ei voitu suorittaa</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Synkronointikansion on oltava sisäisellä levyllä</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Synkronointikansiota ei voitu siirtää</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n tiedostoa ei voitu lähettää.

Päivitä tilisi viimeistelläksesi varmuuskopioinnin.</numerusform>
            <numerusform>%n tiedostoa ei voitu lähettää.

Päivitä tilisi viimeistelläksesi varmuuskopioinnin.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Lataa valittu tiedosto tai kansio</numerusform>
            <numerusform>Lataa valitut %n tiedostoa ja kansiota</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Lisää kansio</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Poista kansio</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Jätä pois</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Aloita lataus</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Lähetykset</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Lataukset</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Yleiset asetukset</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Kieli:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Piilotiedostot:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Sisällytä piilotetut tiedostot ja kansiot</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Siirtonopeuden yksikkö:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Muut asetukset</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Lokitiedosto:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Avaa lokitiedoston sijainti</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Palauta asetukset:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Irrota tili</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Yleiset</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Lähetykset</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Muuta lähetyksen kaistanleveyden rajaa vetämällä liukusäädintä:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Samanaikaisten lähetysten enimmäismäärä</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Muuta latauksen kaistanleveyden rajaa vetämällä liukusäädintä:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Samanaikaisten latausten enimmäismäärä</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Kaistanleveys</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Ajastettu varmuuskopiointi</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Suorita varmuuskopiointi:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Joka päivä</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Arkipäivisin</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Viikonloppuisin</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Mukautettu</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Alku (hh:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Aikataulu</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Välityspalvelimen asetukset</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Käytä automaattisia välityspalvelinasetuksia (suositus)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Älä käytä välityspalvelinta</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Määritä välityspalvelin käsin</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Palvelimen nimi:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Portti:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Käytä tunnistautumista tälle välityspalvelimelle</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Käyttäjänimi:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Salasana:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Välityspalvelin</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Synkronointi</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Lataukset</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Ei yhteyttä</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Palveluun ei saada yhteyttä</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Tarkista yhteys ja avaa kansio sitten uudelleen.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Tätä kansiota ei ole enää tililläsi</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Se on ehkä siirretty tai poistettu. Luettelo näyttää tilin nykyisen sisällön.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Kansion sisältöä ei voitu luetella</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Palvelu vastasi virheellä (%1). Yritä hetken kuluttua uudelleen.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Mikään tililläsi ei vastaa hakua ”%1”.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Tiedoston linkkiä ei voitu muuttaa</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Kaikki tästä kansiosta jo lähetetyt tiedostot siirretään palvelimiemme roskakoriin. Voit poistaa ne pysyvästi kirjautumalla palveluun %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Tämä poistaa kaikki paikalliset asetukset ja varmuuskopioitavat kansiot. 

Jos haluat jatkaa sovelluksen %1 käyttöä palautuksen jälkeen, sinun on lisättävä varmuuskopioitavat kansiot uudelleen.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Lähetetty %1 / %n tiedostosta (%2 / %3)</numerusform>
            <numerusform>Lähetetty %1 / %n tiedostosta (%2 / %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Ladattu %1 / %n tiedostosta (%2 / %3)</numerusform>
            <numerusform>Ladattu %1 / %n tiedostosta (%2 / %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Ilmoita, kun siirto on valmis</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automaattinen jatkuva varmuuskopiointi (oletus)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Koko</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Muokattu</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Jaettu</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versio</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (kansiossa %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Varmuuskopio</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Jaettu kansio</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synkronointi</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 varmuuskopioitu</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 lähetetty synkronointikansiostasi</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 lisätty synkronointikansioosi</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 poistettu tililtäsi</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 poistettu synkronointikansiostasi</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 liittyi jaettuun kansioon ”%2”</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 poistui jaetusta kansiosta ”%2”</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Kansio ”%1” ei ole enää jaettu</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 kutsui sinut jaettuun kansioon ”%2”</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Liityit jaettuun kansioon ”%1”</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Poistuit jaetusta kansiosta ”%1”</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 tiedosto (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n tiedosto (%1)</numerusform>
            <numerusform>%n tiedostoa (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Haku</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Hakuvirhe...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Virheen tiedot</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Kuvaus:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Polku:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Ongelma:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Yritä uudelleen</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synkronointivirheet</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 havaitsi seuraavat synkronointiongelmat</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Valokuvat</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Roskakori</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arkisto</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Siirry</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Koko</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Muokattu viimeksi</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Lähetetty viimeksi</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versiot</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Luotu</translation>
    </message>
</context>
</TS>
