<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>El vostre compte s&apos;ha bloquejat.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Actualitzeu les dades de pagament per desbloquejar-lo.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Actualitza les dades</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Tanca %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Restableix el client</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Aquestes carpetes no existeixen: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Aquests noms de carpeta no es poden fer servir: %1</translation>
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
        <translation>Envia els registres de l&apos;aplicació</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 ha detectat una fallada. Voleu enviar un informe de fallada als desenvolupadors?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Puja</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Envia els registres de l&apos;aplicació i la informació de diagnòstic a %1

Premeu «%2» per enviar-los</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Estem pujant els fitxers relacionats amb aquesta fallada. Podeu tancar aquesta finestra sense interrompre la pujada</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Amaga</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interromp</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Fet</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>El dispositiu s&apos;ha suprimit al servidor.

Per continuar, cal restablir la configuració de l&apos;aplicació.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restableix</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>En cua</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>S&apos;està confirmant</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>S&apos;està baixant</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Error d&apos;autenticació</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completat</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom del fitxer</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estat</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progrés</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocitat</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Mida</translation>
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
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completats</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation>Cues de baixada</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Aquesta és la llista de totes les baixades que heu començat.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Suma de verificació no vàlida</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>No es pot llegir la imatge</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Amaga</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Error en actualitzar el client</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>S&apos;està tornant a provar...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Es tornarà a provar d&apos;aquí a %n segon</numerusform>
            <numerusform>Es tornarà a provar d&apos;aquí a %n segons</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n fitxer de %1</numerusform>
            <numerusform>%n fitxers de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n carpeta, %1 de %2</numerusform>
            <numerusform>%n carpetes, %1 de %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fitxer</numerusform>
            <numerusform>%n fitxers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Exclusions</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Puja un nivell</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Aplica els canvis</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Voleu excloure «%1» de la còpia de seguretat?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Voleu excloure %n element de la còpia de seguretat?</numerusform>
            <numerusform>Voleu excloure %n elements de la còpia de seguretat?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>El que s&apos;exclou deixa de tenir còpia de seguretat. La seva còpia al vostre compte es pot quedar allà tal com està ara o anar a la paperera del compte, des d&apos;on la podreu restaurar durant un temps.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>El que s&apos;exclou deixa de tenir còpia de seguretat. Les seves còpies al vostre compte es poden quedar allà tal com estan ara o anar a la paperera del compte, des d&apos;on les podreu restaurar durant un temps.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Conserva la còpia al compte</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Conserva les còpies al compte</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Mou la còpia a la paperera</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Mou les còpies a la paperera</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Voleu aplicar els canvis a les exclusions?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Els canvis que heu fet en aquesta finestra encara no s&apos;han aplicat.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descarta</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Fitxer %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fitxer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Mida</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipus</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Data de modificació</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Surt de la pantalla completa</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Imatge següent</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imatge anterior</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>No es pot mostrar la imatge.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Deixa de compartir</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Comparteix</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Enllaç públic</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>S&apos;està carregant l&apos;enllaç...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Copia l&apos;enllaç</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>S&apos;ha produït un error en crear l&apos;enllaç públic. Torneu-ho a provar </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>No es pot compartir la carpeta</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Només es poden compartir les carpetes que són dins la carpeta de sincronització.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>La carpeta que heu intentat compartir és dins la carpeta compartida «%1».</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>La carpeta que heu intentat compartir ja conté la carpeta compartida «%1».</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>No es poden niar carpetes compartides</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>No s&apos;ha pogut compartir la carpeta perquè encara no s&apos;ha sincronitzat amb el servidor.

Torneu-ho a provar més tard</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Cerca actualitzacions</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>La versió %1 està a punt per instal·lar-se</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Instal·la l&apos;actualització</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Tot al dia!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Al dia</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Treballant</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>S&apos;està posant en pausa</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Fora de línia</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>S&apos;està aturant</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Aturat</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Cal atenció</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>S&apos;està iniciant</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Problema de sincronització. Mostra els detalls...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Problema de pujada. Mostra els detalls...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Obre</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Quant a</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Ajuda i assistència</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Millora el compte</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Surt</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>S&apos;està pujant %1 de %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>S&apos;està baixant %1 de %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Aquest ordinador s&apos;ha suprimit del vostre compte</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 està fora de línia</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>No es pot connectar amb el servei. La còpia de seguretat i la sincronització continuaran quan torni la connexió.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>La carpeta amb còpia de seguretat «%1» requereix atenció</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n carpeta amb còpia de seguretat requereix atenció: %1</numerusform>
            <numerusform>%n carpetes amb còpia de seguretat requereixen atenció: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>S&apos;està baixant 1 carpeta</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>S&apos;estan baixant %1 carpetes</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>S&apos;està sincronitzant</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>S&apos;estan comprovant les carpetes amb còpia de seguretat</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>S&apos;està posant en pausa...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprèn</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Posa en pausa</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>S&apos;ha produït un error</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>No s&apos;ha pogut aplicar correctament l&apos;actualització: %1
Baixeu i instal·leu manualment la versió més recent</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>La sincronització no continuarà fins que no reprengueu %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Error de l&apos;aplicació %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>La sincronització s&apos;ha aturat</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>La sincronització ha tingut un error greu</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>Cal restablir %1</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>L&apos;aplicació %1 ja no és compatible amb el vostre compte de %2</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Feu servir una aplicació de %1 per fer còpies de seguretat i sincronitzar els fitxers, però el vostre compte de %2 ja no és compatible amb aquesta aplicació

Baixeu una aplicació nova per continuar</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Restableix %1 i inicia la sessió amb un altre usuari</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Tanca l&apos;aplicació i baixa l&apos;aplicació correcta</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Cal actualitzar el client</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Aquesta versió del client s&apos;ha desactivat. Actualitzeu-la.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>No es pot compartir el fitxer</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>No s&apos;ha trobat el fitxer al servidor</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Fitxer compartit!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>L&apos;enllaç al fitxer compartit s&apos;ha copiat al porta-retalls</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Error en la configuració de la sincronització.

Probablement la configuració no es va completar correctament.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>El fitxer d&apos;estat de la carpeta de sincronització s&apos;ha deixat tal com era</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>A %1 hi ha una cosa que no és un fitxer (un enllaç, per exemple). %2 no el toca i continua sincronitzant; suprimiu-lo perquè %2 hi pugui tornar a desar el seu estat.</translation>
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
        <translation>Heu de triar un altre nom per a la carpeta amb còpia de seguretat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Prova el nom</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>El nom no pot ser buit, «.» ni «..», ni contenir «/». Escriviu un altre nom.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>No es poden afegir carpetes a la còpia de seguretat mentre està aturada</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>La carpeta ja té còpia de seguretat</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>El nom de la carpeta no pot ser buit, «.» ni «..», ni contenir «/»</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>El nom del dispositiu no es pot fer servir com a carpeta al servei</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>La carpeta conté un o més caràcters no vàlids</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>La carpeta conté un caràcter no vàlid: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>El nom de la carpeta afegida no pot tenir més de 64 caràcters</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>La carpeta és dins la vostra carpeta de sincronització i no es pot afegir a la còpia de seguretat. Tots els fitxers i carpetes de la carpeta de sincronització es pugen automàticament i se sincronitzen entre tots els vostres dispositius registrats.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>El camí entra en conflicte amb una còpia de seguretat existent: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>No s&apos;ha pogut comprovar l&apos;estat del servidor abans d&apos;afegir la carpeta. Torneu-ho a provar més tard</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Vam intentar fer servir el nom «%1», però ja estava agafat</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>No es troba la carpeta amb còpia de seguretat %1; la seva còpia de seguretat es conserva tal com era. La còpia de seguretat continuarà quan torni la carpeta.</translation>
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
        <translation>Actualització disponible</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Baixeu la nova aplicació %1 per a %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Baixa &amp;&amp; instal·la</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Baixa &amp;&amp; instal·la</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ara no</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>el camí no és dins de la seva carpeta</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>una carpeta del camí és un enllaç</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>l&apos;element és un enllaç</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>una carpeta del camí no és una carpeta</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>l&apos;element no és un fitxer normal</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>el fitxer té altres enllaços físics</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>el fitxer pertany a un altre usuari</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>l&apos;element ha canviat mentre es llegia</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>l&apos;element no existeix</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>el sistema ho ha rebutjat</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>S&apos;ha esgotat el temps d&apos;espera de l&apos;operació del sòcol</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;D&apos;acord</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel·la</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Tanca</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Desa</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Connexió tancada</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Connexió rebutjada</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>No s&apos;ha trobat l&apos;amfitrió %1</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>Ha fallat la negociació SSL</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Redirecció no segura</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>El servidor intermediari requereix autenticació</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>El servidor intermediari ha denegat la connexió</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>S&apos;ha rebutjat la connexió amb el servidor intermediari</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Massa redireccions</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operació cancel·lada</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Error en transferir %1 – resposta del servidor: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>No s&apos;ha pogut suprimir el fitxer.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>No s&apos;ha pogut suprimir la carpeta.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>El vostre compte de %1 és ple.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>No s&apos;ha pogut baixar el fitxer.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>No queda espai lliure al dispositiu.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Error desconegut %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Baixada completada!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Imatges</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escriptori</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 fitxer ( %2 )</translation>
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
        <translation>%1 segon(s)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minut(s), %2 segon(s)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 hora/es %2 minut(s), %3 segon(s)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 dia/dies, %2 hora/es </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 dia</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dies</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 hora</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 hores</translation>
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
        <translation>En qualsevol moment</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 segon</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 segons</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Esborra</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>No es pot interrompre la cua de baixades mentre està en pausa</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interromp</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Quant a %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Condicions d&apos;ús</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versió %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Voleu treure «%1» de la còpia de seguretat?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>La carpeta es queda en aquest ordinador. La seva còpia de seguretat s&apos;atura i es treu del vostre compte.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Treu de la còpia de seguretat</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Voleu afegir «%1» a la còpia de seguretat?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Tot el que hi ha a la carpeta es pujarà al vostre compte i es mantindrà al dia.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Afegeix a la còpia de seguretat</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Carpetes suprimides</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>No s&apos;han pogut crear les carpetes amb còpia de seguretat següents i s&apos;han suprimit:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Suprimit</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Il·limitat</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>cap fitxer</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Mostra l&apos;informe de fallades</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Obre la ubicació del registre</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>S&apos;està connectant al servidor...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Compte: %1 | %2 utilitzats</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>El vostre compte està bloquejat</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ara no</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>No podem renovar la vostra subscripció i ja no podeu pujar fitxers nous</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Hi ha un problema amb la vostra targeta de pagament i no podem renovar la subscripció. El compte està bloquejat i no podeu pujar fitxers nous.

Actualitzeu les dades de facturació i registreu una targeta de pagament nova per desbloquejar el compte i continuar la subscripció de %1.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Canvia la targeta de pagament</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>La vostra subscripció ha caducat i ja no podeu pujar fitxers nous</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>La vostra subscripció ha caducat. El compte està bloquejat i no podeu pujar fitxers nous.

Milloreu la subscripció i registreu una targeta de pagament per desbloquejar el compte i continuar la subscripció de %1.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Registra una targeta de pagament</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>El vostre compte d&apos;empresa de %1 és ple i ja no podeu pujar fitxers nous</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>El vostre compte d&apos;empresa de %1 és ple i ja no podeu pujar fitxers nous. Contacteu amb l&apos;administrador del vostre compte d&apos;empresa de %1.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>El vostre compte està bloquejat per incompliment de les condicions d&apos;ús</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>El vostre compte està bloquejat per incompliment de les condicions d&apos;ús. Contacteu amb l&apos;&lt;a href=&quot;%1&quot;&gt;assistència de %2&lt;/a&gt; per saber-ne els detalls i com desbloquejar-lo.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>No podem renovar la vostra subscripció i el compte està bloquejat</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>No podem renovar la vostra subscripció amb la targeta de pagament registrada i el compte s&apos;ha bloquejat.

Per accedir als fitxers i continuar la subscripció de %1, actualitzeu les dades de facturació i registreu una targeta de pagament nova per desbloquejar el compte.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>La vostra subscripció ha caducat i el compte està bloquejat.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>La vostra subscripció ha caducat i el compte està bloquejat.

Per accedir als fitxers i continuar la subscripció de %1, milloreu la subscripció i registreu una targeta de pagament per desbloquejar el compte.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>No s&apos;ha pogut baixar el fitxer: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripció</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Camí</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>No s&apos;ha pogut canviar el nom de la carpeta per un que %1 accepti. Pot ser que estigui oberta en un altre programa. Proveu de tancar aquest programa.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>No s&apos;ha pogut canviar el nom del fitxer per un que %1 accepti. Pot ser que estigui obert en un altre programa. Proveu de tancar aquest programa.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>El nom de la carpeta acaba en espai</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>El nom del fitxer acaba en espai</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Caràcters ASCII no admesos al nom de la carpeta</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Caràcters ASCII no admesos al nom del fitxer</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Codificació no admesa al nom de la carpeta</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Codificació no admesa al nom del fitxer</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Caràcter no vàlid al nom de la carpeta</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Caràcter no vàlid al nom del fitxer</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>S&apos;ha canviat el nom de la carpeta al vostre compte</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>S&apos;ha canviat el nom del fitxer al vostre compte</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>El nom conté caràcters que %1 no accepta i no s&apos;ha pogut canviar al vostre compte. Canvieu-lo allà per tenir-lo aquí.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>El nom conté caràcters que %1 no accepta: s&apos;ha canviat a «%2» al vostre compte i és aquí amb aquest nom.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n fitxer ( %1 )</numerusform>
            <numerusform>%n fitxers ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>No s&apos;ha pogut pujar el fitxer.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>contacteu amb l&apos;assistència</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>No s&apos;ha pogut suprimir el fitxer. Pot ser que estigui obert en un altre programa de l&apos;ordinador. Si tanqueu aquest programa, %1 el podrà suprimir.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>No s&apos;ha pogut suprimir la carpeta. Pot ser que contingui un fitxer obert en un altre programa de l&apos;ordinador. Si tanqueu aquest programa, %1 la podrà suprimir.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>No s&apos;ha pogut pujar el fitxer. La pujada es tornarà a provar automàticament. Si el problema continua, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>El vostre compte de %1 és ple i heu de millorar la subscripció per continuar pujant fitxers. Aneu a la %2 per millorar-la.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>configuració del compte</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>No s&apos;ha pogut baixar el fitxer del servidor. La baixada es tornarà a provar automàticament. Si el problema continua, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>No s&apos;ha pogut baixar el fitxer del servidor. Pot ser que no estigui disponible temporalment; la baixada es tornarà a provar automàticament. Si el problema continua, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>No s&apos;ha pogut baixar el fitxer perquè el dispositiu o el disc dur és ple. No es baixarà fins que no allibereu prou espai.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>S&apos;ha baixat 1 fitxer (%1) a %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>S&apos;ha baixat %n fitxer (%1) a %2</numerusform>
            <numerusform>S&apos;han baixat %n fitxers (%1) a %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 i %n més</numerusform>
            <numerusform>%1 i %n més</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>Ja hi havia 1 fitxer amb aquest nom: el baixat és al costat, com a %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>Ja hi havia 1 fitxer amb aquest nom: el baixat és al costat, amb «(Conflicted)» al nom.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>Ja hi havia %n fitxer amb aquest nom: el baixat és al costat, com a %1.</numerusform>
            <numerusform>Ja hi havia %n fitxers amb aquests noms: els baixats són al costat, com a %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>Ja hi havia %n fitxer amb aquest nom: el baixat és al costat, amb «(Conflicted)» al nom.</numerusform>
            <numerusform>Ja hi havia %n fitxers amb aquests noms: els baixats són al costat, amb «(Conflicted)» al nom.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>No s&apos;ha pogut baixar 1 fitxer.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>No s&apos;ha pogut baixar %n fitxer.</numerusform>
            <numerusform>No s&apos;han pogut baixar %n fitxers.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>No es pot llegir la carpeta %1, de manera que no es fa còpia de seguretat del seu contingut.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>No es poden llegir %1 carpetes, de manera que no es fa còpia de seguretat del seu contingut: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>La carpeta %1 ara és buida; la seva còpia de seguretat conserva els %2 fitxers que tenia fins que no trieu si la còpia de seguretat segueix la carpeta.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Han desaparegut de cop %1 fitxers de la carpeta %2; la seva còpia de seguretat els conserva fins que no trieu si la còpia de seguretat segueix la carpeta.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Les supressions esperen que es pugi %1. El servei el continua rebutjant; fins que no es pugi, res del que ha desaparegut de la carpeta %2 no surt de la seva còpia de seguretat.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Les supressions esperen que es pugin %1 i 1 fitxer més. El servei els continua rebutjant; fins que no es pugin, res del que ha desaparegut de la carpeta %2 no surt de la seva còpia de seguretat.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Les supressions esperen que es pugin %1 i %n fitxer més. El servei els continua rebutjant; fins que no es pugin, res del que ha desaparegut de la carpeta %2 no surt de la seva còpia de seguretat.</numerusform>
            <numerusform>Les supressions esperen que es pugin %1 i %n fitxers més. El servei els continua rebutjant; fins que no es pugin, res del que ha desaparegut de la carpeta %2 no surt de la seva còpia de seguretat.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Compte: %1 | %2 utilitzats (compte bloquejat)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Compte: %1 | %2 de %3 utilitzats</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | En pausa</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>No s&apos;ha pogut llegir el compte per configurar-ne la carpeta de sincronització.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>No es pot llegir la carpeta de sincronització del vostre compte (%1). No es canvia res a cap de les dues bandes fins que no es pugui tornar a llegir.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>No es pot llegir la carpeta</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>En espera: %1 fitxers suprimits aquí</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>En espera: %1 fitxers suprimits al vostre compte</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>La carpeta de sincronització no hi és</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Falta la carpeta de sincronització</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>La llista dels vostres fitxers és massa gran</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 no pot llegir aquesta carpeta (%2). No se sincronitza res del seu contingut ni se suprimeix res a cap de les dues bandes fins que no es pugui tornar a llegir: comproveu-ne els permisos o si el disc on és està connectat.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>S&apos;han suprimit aquí %1 dels %2 fitxers de la vostra carpeta de sincronització, la major part del seu contingut. %3 no els ha suprimit del vostre compte: trieu si els voleu suprimir també allà o recuperar-los aquí.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>S&apos;han suprimit al vostre compte %1 dels %2 fitxers de la vostra carpeta de sincronització, la major part del seu contingut. %3 no els ha suprimit aquí: trieu si els voleu suprimir també aquí (aniran a la paperera) o tornar-los a pujar al compte.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>La carpeta de sincronització és buida i no conté l&apos;estat que %1 hi desa: pot ser que el disc on és no estigui connectat. No se suprimeix res a cap de les dues bandes; la sincronització continuarà quan tornin els seus fitxers.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>La carpeta de sincronització ja no existeix. No se suprimeix res a cap de les dues bandes. Torneu a triar la carpeta per continuar sincronitzant.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>La llista dels fitxers del vostre compte supera els %1 MB, més del que aquest ordinador pot processar. La sincronització no hi compara res ni canvia res fins que no sigui més petita.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>El nom de %1 no és UTF-8 vàlid, de manera que no es fa còpia de seguretat d’aquest element: canvieu-ne el nom perquè se’n faci.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 noms no són UTF-8 vàlid, de manera que no es fa còpia de seguretat d’aquests elements: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>El nom no és UTF-8 vàlid</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 no pot sincronitzar aquest element: el seu nom no és text UTF-8 vàlid, i el vostre compte no el pot contenir. Es queda tal com és aquí, i no se n’envia res al vostre compte. Canvieu-ne el nom perquè se sincronitzi.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>el nom és massa llarg per a aquest ordinador (%1 bytes, com a màxim %2)</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>D&apos;acord</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interromp</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Torna-ho a provar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplica</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restableix</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Obre</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Desa</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 s&apos;ha iniciat en pausa</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>S&apos;està iniciant %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>S&apos;està actualitzant l&apos;aplicació...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Pot trigar una mica segons la mida de la vostra còpia de seguretat</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>S&apos;està fent el manteniment...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Pot trigar força segons la mida de la vostra còpia de seguretat</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>S&apos;està confirmant la còpia de seguretat...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>La còpia de seguretat no continuarà fins que no %1 reprengueu %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>S&apos;està baixant la versió més recent de %1. Espereu...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Trieu una altra carpeta</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 no pot ser la carpeta de sincronització: trieu una carpeta pròpia per a ella.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Trieu la carpeta de sincronització</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Falta la carpeta de sincronització</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>S&apos;han suprimit molts fitxers</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>No s&apos;ha suprimit res: %1 espera la vostra resposta.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>i %1 més</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Fitxers suprimits a la carpeta de sincronització</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>S&apos;han suprimit en aquest ordinador %1 dels %2 fitxers de la vostra carpeta de sincronització.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>És la major part del contingut de la carpeta, per això %1 no els ha suprimit del vostre compte. Voleu suprimir-los també del compte o recuperar-los aquí des del compte?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Suprimeix-los del compte</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Recupera&apos;ls aquí</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Fitxers suprimits al vostre compte</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>S&apos;han suprimit %1 dels %2 fitxers de la vostra carpeta de sincronització al vostre compte de %3.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>És la major part del contingut de la carpeta, per això %1 no els ha suprimit d&apos;aquest ordinador. Voleu suprimir-los també aquí (aniran a la paperera) o tornar-los a pujar al compte?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Suprimeix-los aquí</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Torna&apos;ls a pujar al compte</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Falta la carpeta de sincronització %1.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Pot ser que s&apos;hagi mogut, canviat de nom o suprimit. No s&apos;ha suprimit res al vostre compte de %1. Torneu a triar la carpeta (o una de nova) per continuar sincronitzant: el contingut del compte s&apos;hi portarà i no es perdrà res del que contingui.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Tria la carpeta...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Decideix-ho &amp;més tard</translation>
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
        <translation>s&apos;instal·larà automàticament d&apos;aquí a %d segons</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reinicia</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ara no</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Versió nova</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 versió %2 disponible</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>La versió nova s&apos;ha baixat i està a punt per instal·lar-se</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Notes de la versió</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Reinicia %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>L&apos;actualització us espera. Aquesta finestra es tanca d&apos;aquí a %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>L&apos;actualització esperarà</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n segon</numerusform>
            <numerusform>%n segons</numerusform>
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
        <translation>Errors de pujada</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Aquests són tots els errors de pujada. Es tornaran a provar automàticament, però també podeu tornar-los a provar amb el botó «Torna-ho a provar»</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Torna-ho a provar</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>En cua</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>S&apos;està calculant la suma de verificació</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Suma de verificació calculada</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Esperant la suma de verificació</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>S&apos;està preparant</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Preparat</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>S&apos;està pujant</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Pujat</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Modificat durant la pujada</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom del fitxer</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estat</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progrés</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocitat</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completats</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Mida</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Carpeta amb còpia de seguretat buidada</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Han desaparegut %1 fitxers de la carpeta amb còpia de seguretat «%2».</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Conserva la còpia de seguretat: els fitxers es queden a la còpia de seguretat, des d&apos;on els podeu restaurar.
Segueix la carpeta: els fitxers també es treuen de la còpia de seguretat.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Conserva la còpia de seguretat</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Segueix la carpeta</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>El vostre compte està bloquejat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Aquest ordinador s&apos;ha suprimit del vostre compte</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Cal restablir la configuració de %1</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restableix</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>No s&apos;ha pogut carregar la configuració de l&apos;assistent de configuració</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>No s&apos;ha pogut comunicar amb l&apos;assistent de configuració</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>No s&apos;ha pogut iniciar l&apos;assistent de configuració</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>L&apos;assistent de configuració ha enviat un missatge massa gran</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>L&apos;assistent de configuració ha fallat</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Voleu reiniciar-lo?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Reinicia la configuració</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Surt de %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>La carpeta %1 no és un camí absolut.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>La carpeta %1 no és un camí net.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>El nom de la carpeta conté un caràcter de control.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>El camí de la carpeta és massa llarg.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>No es pot fer servir la carpeta %1.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Primer inicieu la sessió.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Això no forma part del nou inici de sessió.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>No s&apos;ha creat cap testimoni</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>No s&apos;han pogut obtenir dades d&apos;usuari vàlides amb el testimoni de sessió</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>No s&apos;han pogut obtenir dades d&apos;usuari vàlides: el testimoni de sessió no és vàlid</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Error durant l&apos;autorització</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Heu iniciat la sessió amb un altre compte i %1 no ha pogut tornar a configurar el client. La configuració tornarà a començar</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>No s&apos;han pogut desar les dades de sincronització.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Es pot triar com a màxim %n carpeta per a la còpia de seguretat.</numerusform>
            <numerusform>Es poden triar com a màxim %n carpetes per a la còpia de seguretat.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 encara no està configurat</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>S&apos;ha tancat la sessió de %1</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>La configuració es va tancar abans d&apos;acabar. Trieu Obre al menú de %1, o torneu a iniciar %1, per acabar-la.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>La còpia de seguretat i la sincronització esperen que torneu a iniciar la sessió. Trieu Obre al menú de %1, o torneu a iniciar %1, per iniciar la sessió.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>No s&apos;ha pogut crear la carpeta de sincronització al vostre compte: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Comença la baixada</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Esperant el servidor</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>S&apos;està preparant la baixada</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Canvia</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Trieu on voleu desar la baixada:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>No s&apos;han pogut llegir algunes carpetes</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>A punt per baixar!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Trieu una carpeta on desar la baixada</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>No es pot baixar a la carpeta de sincronització</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>No s&apos;ha pogut obtenir l&apos;espai del disc del sistema</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Esperant la base de dades...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>S&apos;està començant la baixada</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>No s&apos;ha pogut preparar la baixada</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>S&apos;està processant... %n fitxer, %1 fins ara</numerusform>
            <numerusform>S&apos;està processant... %n fitxers, %1 fins ara</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>S&apos;està calculant l&apos;espai disponible...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>La ubicació no existeix. No es pot calcular l&apos;espai disponible...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n fitxer, %1</numerusform>
            <numerusform>%n fitxers, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Espai disponible a la ubicació triada: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Imatge següent</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imatge anterior</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Historial de versions</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Conservem les 5 versions més recents del vostre fitxer.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Sense visualització prèvia</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Baixa</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Deixa de compartir</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Comparteix</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Arrossegueu carpetes a aquesta zona</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>o feu clic a «Afegeix una carpeta» a sota</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>per fer una còpia de seguretat dels fitxers</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Avís: una exclusió impedeix la còpia de seguretat d&apos;aquesta carpeta.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No s&apos;ha trobat</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Còpia de seguretat suspesa</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>S&apos;està preparant l&apos;anàlisi...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>S&apos;està analitzant...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>El vostre compte està bloquejat per incompliment de les condicions d&apos;ús </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>El vostre compte està bloquejat</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( feu clic dret per veure-ho )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>S&apos;està afegint...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>S&apos;està creant al servidor...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Anàlisi en cua...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Propera còpia de seguretat @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Aturada</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>S&apos;està aturant...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>S&apos;està suprimint...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Tot correcte</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactiva</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Al dia</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Pujats %1 / %n fitxer</numerusform>
            <numerusform>Pujats %1 / %n fitxers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Pujats %1 / %2 fitxers</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Fora de línia</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>S&apos;està posant en pausa...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>S&apos;està reprenent...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>S&apos;està posant en pausa...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>El vostre compte és ple</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronització</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Gestiona les baixades...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Còpia de seguretat</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaura</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transferències</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuració</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Durada</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Il·limitat</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Activa la carpeta de sincronització de %1 en aquest ordinador</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Sincronitza %1 amb aquest ordinador</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Ubicació de la carpeta de sincronització</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Canvia...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Mostra la informació detallada del fitxer</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Selecciona-ho tot</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Inicia %1 en iniciar la sessió</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>En iniciar: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Reprèn %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Posa %1 en pausa...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Compra més espai</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Millora el compte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Actualitza ara</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Baixa</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Comparteix el fitxer</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Copia l&apos;enllaç públic</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>La llista de %1 és massa gran</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Baixa «%1»</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Deixa de compartir el fitxer</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Heu triat baixar diversos fitxers amb el mateix nom:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Els haureu de baixar per separat i a una carpeta on no hi hagi cap fitxer amb aquest nom</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>No es pot afegir la carpeta a la còpia de seguretat</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>El vostre compte està bloquejat per a l&apos;escriptura</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Mostra els errors</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Trieu una carpeta per a la còpia de seguretat</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Segur que voleu treure aquesta carpeta de la còpia de seguretat?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Analitza «%1»</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Exclou subcarpetes de «%1»</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Suprimeix «%1»</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Reprèn la còpia de seguretat de «%1»</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Suspèn la còpia de seguretat de «%1»</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 ha tingut un error en afegir la carpeta a la còpia de seguretat</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Error en desar les programacions</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Segur que voleu restablir %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>S&apos;està comprovant la configuració del servidor intermediari...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplica</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>No s&apos;ha pogut connectar amb el servidor intermediari</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Reviseu la configuració del servidor intermediari i torneu-ho a provar</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Configuració del servidor intermediari comprovada</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>El client ha pogut arribar al servidor amb aquesta configuració del servidor intermediari</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ubicació no vàlida</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>La carpeta de sincronització no pot ser dins una carpeta amb còpia de seguretat</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Carpeta de sincronització no vàlida</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>La carpeta de sincronització no pot ser a la carpeta d&apos;instal·lació</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Trieu on voleu posar la carpeta de sincronització</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>No s&apos;ha pogut fer l&apos;acció</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>La carpeta de sincronització ha de ser en un disc intern</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>No s&apos;ha pogut moure la carpeta de sincronització</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>No s&apos;ha pogut pujar %n fitxer.

Milloreu el compte per completar la còpia de seguretat.</numerusform>
            <numerusform>No s&apos;han pogut pujar %n fitxers.

Milloreu el compte per completar la còpia de seguretat.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Baixa el fitxer o la carpeta seleccionats</numerusform>
            <numerusform>Baixa els %n fitxers i carpetes seleccionats</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Afegeix una carpeta</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Suprimeix la carpeta</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclou</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Comença la baixada</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Pujades</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Baixades</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Configuració general</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Llengua:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Fitxers ocults:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Inclou els fitxers i carpetes ocults</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Mostra la velocitat en:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Altres paràmetres</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Registre:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Obre la ubicació del registre</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Restableix la configuració:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Desvincula el compte</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Pujades</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Arrossegueu el control per canviar el límit d&apos;amplada de banda de pujada:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Nombre màxim de pujades simultànies</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Arrossegueu el control per canviar el límit d&apos;amplada de banda de baixada:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Nombre màxim de baixades simultànies</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Amplada de banda</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Configuració</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Còpia de seguretat programada</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Executa la còpia de seguretat:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Cada dia</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Entre setmana</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Caps de setmana</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalitzat</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Inici (hh:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Cancel·la</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Programació</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Configuració del servidor intermediari</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Fes servir la configuració automàtica del servidor intermediari (recomanat)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>No facis servir cap servidor intermediari</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Configura el servidor intermediari manualment</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Nom de l&apos;amfitrió:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Fes servir autenticació per a aquest servidor intermediari</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;usuari:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contrasenya:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Servidor intermediari</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Sincronització</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Baixades</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Fora de línia</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>No es pot connectar amb el servei</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Comproveu la connexió i torneu a obrir la carpeta.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Aquesta carpeta ja no és al vostre compte</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Pot ser que s&apos;hagi mogut o suprimit. La llista mostra el compte tal com és ara.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>No s&apos;ha pogut mostrar el contingut de la carpeta</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>El servei ha respost amb un error (%1). Torneu-ho a provar d&apos;aquí a un moment.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>No hi ha res al vostre compte que coincideixi amb «%1».</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>No s&apos;ha pogut canviar l&apos;enllaç del fitxer</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Els fitxers que ja s&apos;hagin pujat des d&apos;aquesta carpeta es mouran a la paperera dels nostres servidors. Els podeu suprimir definitivament iniciant la sessió a %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
S&apos;eliminaran tots els paràmetres locals i les carpetes amb còpia de seguretat. 

Si voleu continuar fent servir %1 després de restablir-lo, haureu de tornar a afegir les carpetes amb còpia de seguretat.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Pujats %1 de %n fitxer (%2 de %3)</numerusform>
            <numerusform>Pujats %1 de %n fitxers (%2 de %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Baixats %1 de %n fitxer (%2 de %3)</numerusform>
            <numerusform>Baixats %1 de %n fitxers (%2 de %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Avisa quan acabi una transferència</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Còpia de seguretat automàtica contínua (per defecte)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Mida</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificat</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Compartit</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versió</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (a %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Còpia de seguretat</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Carpeta compartida</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronització</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>Còpia de seguretat feta: %1</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>Pujat des de la carpeta de sincronització: %1</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>Afegit a la carpeta de sincronització: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>Suprimit del vostre compte: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>Suprimit de la carpeta de sincronització: %1</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 s&apos;ha unit a la carpeta compartida «%2»</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 ha sortit de la carpeta compartida «%2»</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>La carpeta «%1» ja no està compartida</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 us ha convidat a la carpeta compartida «%2»</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Us heu unit a la carpeta compartida «%1»</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Heu sortit de la carpeta compartida «%1»</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 fitxer (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n fitxer (%1)</numerusform>
            <numerusform>%n fitxers (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Error en la cerca...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Detalls de l&apos;error</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripció:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Camí:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problema:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Torna-ho a provar</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Errors de sincronització</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 ha detectat els problemes de sincronització següents</translation>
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
        <translation>Paperera</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arxiu</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navega</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estat</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Mida</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Darrera modificació</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Darrera pujada</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versions</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creat</translation>
    </message>
</context>
</TS>
