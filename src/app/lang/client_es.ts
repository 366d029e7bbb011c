<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Tu cuenta se ha bloqueado.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Actualiza tus datos de pago para desbloquearla.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Actualizar datos</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Cerrar %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Restablecer el cliente</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Estas carpetas no existen: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Estos nombres de carpeta no se pueden usar: %1</translation>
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
        <translation>Enviar los registros de la aplicación</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 ha detectado un fallo. ¿Quieres enviar un informe de fallos a los desarrolladores?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Enviar los registros de la aplicación y la información de diagnóstico a %1

Pulsa «%2» para enviarlos</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Estamos subiendo los archivos relacionados con este fallo. Puedes cerrar esta ventana sin interrumpir la subida</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>El dispositivo se ha eliminado en el servidor.

Para continuar, hay que restablecer la configuración de la aplicación.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Confirmando</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Descargando</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Error de autenticación</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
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
        <translation>Completados</translation>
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
        <translation>Colas de descarga</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Esta es la lista de todas las descargas que has iniciado.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Suma de comprobación no válida</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>No se puede leer la imagen</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Error al actualizar el cliente</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Reintentando...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Reintentando en %n segundo</numerusform>
            <numerusform>Reintentando en %n segundos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n archivo de %1</numerusform>
            <numerusform>%n archivos de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n carpeta, %1 de %2</numerusform>
            <numerusform>%n carpetas, %1 de %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Exclusiones</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Subir un nivel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Aplicar cambios</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>¿Excluir «%1» de la copia de seguridad?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>¿Excluir %n elemento de la copia de seguridad?</numerusform>
            <numerusform>¿Excluir %n elementos de la copia de seguridad?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Lo que se excluye deja de tener copia de seguridad. Su copia en tu cuenta puede quedarse allí tal como está ahora o ir a la papelera de tu cuenta, desde donde podrás restaurarla durante un tiempo.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Lo que se excluye deja de tener copia de seguridad. Sus copias en tu cuenta pueden quedarse allí tal como están ahora o ir a la papelera de tu cuenta, desde donde podrás restaurarlas durante un tiempo.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Conservar la copia en la cuenta</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Conservar las copias en la cuenta</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Mover la copia a la papelera</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Mover las copias a la papelera</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>¿Aplicar los cambios en las exclusiones?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Los cambios que has hecho en esta ventana aún no se han aplicado.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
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
        <translation>Archivo %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Fecha de modificación</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Salir de pantalla completa</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Imagen siguiente</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imagen anterior</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>No se puede mostrar la imagen.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Enlace público</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Cargando enlace...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Se ha producido un error al crear el enlace público. Inténtalo de nuevo </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>No se puede compartir la carpeta</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Solo se pueden compartir carpetas que estén dentro de la carpeta de sincronización.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>La carpeta que intentas compartir está dentro de la carpeta compartida «%1».</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>La carpeta que intentas compartir ya contiene la carpeta compartida «%1».</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>No se pueden anidar carpetas compartidas</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>No se ha podido compartir la carpeta porque aún no se ha sincronizado con el servidor.

Inténtalo más tarde</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>La versión %1 está lista para instalarse</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Instalar actualización</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>¡Todo al día!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Trabajando</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pausando</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Deteniendo</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Requiere atención</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Iniciando</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Problema de sincronización. Mostrar detalles...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Problema de subida. Mostrar detalles...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Ayuda y soporte</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Mejorar la cuenta</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Subiendo %1 de %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Descargando %1 de %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Este ordenador se ha eliminado de tu cuenta</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 está sin conexión</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>No se puede conectar con el servicio. La copia de seguridad y la sincronización continuarán cuando vuelva la conexión.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>La carpeta con copia de seguridad «%1» requiere atención</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n carpeta con copia de seguridad requiere atención: %1</numerusform>
            <numerusform>%n carpetas con copia de seguridad requieren atención: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Descargando 1 carpeta</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Descargando %1 carpetas</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Sincronizando</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Comprobando las carpetas con copia de seguridad</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausando...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Se ha producido un error</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>No se ha podido aplicar correctamente la actualización: %1
Descarga e instala manualmente la última versión</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>La sincronización no continuará hasta que reanudes %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Error de la aplicación %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>La sincronización se ha detenido</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>La sincronización ha sufrido un error grave</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>Hay que restablecer %1</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>La aplicación %1 ya no es compatible con tu cuenta de %2</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Usas una aplicación de %1 para hacer copias de seguridad y sincronizar tus archivos, pero tu cuenta de %2 ya no es compatible con esta aplicación

Descarga una aplicación nueva para continuar</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Restablecer %1 e iniciar sesión con otro usuario</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Cerrar la aplicación y descargar la aplicación correcta</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>El cliente necesita una actualización</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Esta versión del cliente se ha desactivado. Actualízala.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>No se puede compartir el archivo</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>No se ha encontrado el archivo en el servidor</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>¡Archivo compartido!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>El enlace al archivo compartido se ha copiado en el portapapeles</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Error en la configuración de la sincronización.

Probablemente la configuración no terminó correctamente.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>El archivo de estado de la carpeta de sincronización se ha dejado como estaba</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>En %1 hay algo que no es un archivo (un enlace, por ejemplo). %2 no lo toca y sigue sincronizando; elimínalo para que %2 pueda volver a guardar allí su estado.</translation>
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
        <translation>Tienes que elegir otro nombre para la carpeta con copia de seguridad</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Probar nombre</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>El nombre no puede estar vacío, ser «.» o «..» ni contener «/». Escribe otro nombre.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>No se pueden añadir carpetas a la copia de seguridad mientras está detenida</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>La carpeta ya tiene copia de seguridad</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>El nombre de la carpeta no puede estar vacío, ser «.» o «..» ni contener «/»</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>El nombre del dispositivo no se puede usar como carpeta en el servicio</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>La carpeta contiene uno o varios caracteres no válidos</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>La carpeta contiene un carácter no válido: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>El nombre de la carpeta añadida no puede tener más de 64 caracteres</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>La carpeta está dentro de tu carpeta de sincronización y no se puede añadir a la copia de seguridad. Todos los archivos y carpetas de la carpeta de sincronización se suben automáticamente y se sincronizan entre todos tus dispositivos registrados.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>La ruta entra en conflicto con una copia de seguridad existente: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>No se ha podido comprobar el estado del servidor antes de añadir la carpeta. Inténtalo más tarde</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Intentamos usar el nombre «%1», pero ese nombre ya estaba ocupado</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>No se encuentra la carpeta con copia de seguridad %1; su copia de seguridad se conserva tal como estaba. La copia de seguridad continuará cuando vuelva la carpeta.</translation>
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
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Descarga la nueva aplicación %1 para %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Descargar &amp;&amp; instalar</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Descargar &amp;&amp; instalar</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>la ruta no está dentro de su carpeta</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>una carpeta de la ruta es un enlace</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>el elemento es un enlace</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>una carpeta de la ruta no es una carpeta</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>el elemento no es un archivo normal</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>el archivo tiene otros enlaces físicos</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>el archivo pertenece a otro usuario</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>el elemento cambió mientras se leía</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>el elemento no existe</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>el sistema lo rechazó</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Se ha agotado el tiempo de espera de la operación del socket</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Conexión cerrada</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Conexión rechazada</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>No se ha encontrado el servidor %1</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>Error en la negociación SSL</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Redirección no segura</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>El proxy requiere autenticación</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>El proxy ha denegado la conexión</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Conexión con el proxy rechazada</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Demasiadas redirecciones</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operación cancelada</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Error al transferir %1 – respuesta del servidor: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>No se ha podido eliminar el archivo.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>No se ha podido eliminar la carpeta.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Tu cuenta de %1 está llena.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>No se ha podido descargar el archivo.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>No queda espacio libre en el dispositivo.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Error desconocido %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>¡Descarga completada!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 archivo ( %2 )</translation>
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
        <translation>%1 segundo(s)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minuto(s), %2 segundo(s)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 hora(s) %2 minuto(s), %3 segundo(s)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 día(s), %2 hora(s) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 día</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 días</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 hora</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 horas</translation>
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
        <translation>En cualquier momento</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 segundo</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 segundos</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>No se puede interrumpir la cola de descargas mientras está en pausa</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>¿Quitar «%1» de la copia de seguridad?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>La carpeta se queda en este ordenador. Su copia de seguridad se detiene y se quita de tu cuenta.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Quitar de la copia de seguridad</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>¿Añadir «%1» a la copia de seguridad?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Todo lo que hay en la carpeta se subirá a tu cuenta y se mantendrá al día.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Añadir a la copia de seguridad</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Carpetas eliminadas</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>No se han podido crear las siguientes carpetas con copia de seguridad y se han eliminado:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>ningún archivo</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Mostrar el informe de fallos</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Abrir la ubicación del registro</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Conectando con el servidor...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Cuenta: %1 | %2 usados</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Tu cuenta está bloqueada</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>No podemos renovar tu suscripción y ya no puedes subir archivos nuevos</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Hay un problema con tu tarjeta de pago y no podemos renovar tu suscripción. Tu cuenta está bloqueada y no puedes subir archivos nuevos.

Actualiza tus datos de facturación y registra una tarjeta de pago nueva para desbloquear la cuenta y continuar con tu suscripción de %1.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Cambiar tarjeta de pago</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Tu suscripción ha caducado y ya no puedes subir archivos nuevos</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Tu suscripción ha caducado. Tu cuenta está bloqueada y no puedes subir archivos nuevos.

Mejora tu suscripción y registra una tarjeta de pago para desbloquear la cuenta y continuar con tu suscripción de %1.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Registrar tarjeta de pago</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Tu cuenta de empresa de %1 está llena y ya no puedes subir archivos nuevos</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Tu cuenta de empresa de %1 está llena y ya no puedes subir archivos nuevos. Ponte en contacto con el administrador de tu cuenta de empresa de %1.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Tu cuenta está bloqueada por incumplir las condiciones de uso</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Tu cuenta está bloqueada por incumplir las condiciones de uso. Ponte en contacto con el &lt;a href=&quot;%1&quot;&gt;soporte de %2&lt;/a&gt; para conocer los detalles y cómo desbloquearla.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>No podemos renovar tu suscripción y tu cuenta está bloqueada</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>No podemos renovar tu suscripción con la tarjeta de pago registrada y tu cuenta se ha bloqueado.

Para acceder a tus archivos y continuar con tu suscripción de %1, actualiza tus datos de facturación y registra una tarjeta de pago nueva para desbloquear la cuenta.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Tu suscripción ha caducado y tu cuenta está bloqueada.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Tu suscripción ha caducado y tu cuenta está bloqueada.

Para acceder a tus archivos y continuar con tu suscripción de %1, mejora tu suscripción y registra una tarjeta de pago para desbloquear la cuenta.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>No se ha podido descargar el archivo: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>No se ha podido cambiar el nombre de la carpeta a uno que %1 acepte. Es posible que esté abierta en otro programa. Prueba a cerrar ese programa.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>No se ha podido cambiar el nombre del archivo a uno que %1 acepte. Es posible que esté abierto en otro programa. Prueba a cerrar ese programa.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>El nombre de la carpeta termina en espacio</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>El nombre del archivo termina en espacio</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Caracteres ASCII no admitidos en el nombre de la carpeta</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Caracteres ASCII no admitidos en el nombre del archivo</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Codificación no admitida en el nombre de la carpeta</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Codificación no admitida en el nombre del archivo</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Carácter no válido en el nombre de la carpeta</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Carácter no válido en el nombre del archivo</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Carpeta renombrada en tu cuenta</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Archivo renombrado en tu cuenta</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Su nombre contiene caracteres que %1 no acepta y no se ha podido cambiar en tu cuenta. Cámbialo allí para tenerlo aquí.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Su nombre contiene caracteres que %1 no acepta: se ha renombrado a «%2» en tu cuenta y está aquí con ese nombre.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n archivo ( %1 )</numerusform>
            <numerusform>%n archivos ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>No se ha podido subir el archivo.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>ponte en contacto con el soporte</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>No se ha podido eliminar el archivo. Es posible que esté abierto en otro programa del ordenador. Si cierras ese programa, %1 podrá eliminarlo.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>No se ha podido eliminar la carpeta. Es posible que contenga un archivo abierto en otro programa del ordenador. Si cierras ese programa, %1 podrá eliminarla.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>No se ha podido subir el archivo. La subida se reintentará automáticamente. Si el problema continúa, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Tu cuenta de %1 está llena y tienes que mejorar tu suscripción para seguir subiendo archivos. Ve a los %2 para mejorarla.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>ajustes de la cuenta</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>No se ha podido descargar el archivo del servidor. La descarga se reintentará automáticamente. Si el problema continúa, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>No se ha podido descargar el archivo del servidor. Es posible que no esté disponible temporalmente; la descarga se reintentará automáticamente. Si el problema continúa, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>No se ha podido descargar el archivo porque el dispositivo o el disco duro está lleno. No se descargará hasta que liberes espacio suficiente.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>Se ha descargado 1 archivo (%1) en %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>Se ha descargado %n archivo (%1) en %2</numerusform>
            <numerusform>Se han descargado %n archivos (%1) en %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 y %n más</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>Ya había 1 archivo con ese nombre: el descargado está a su lado, como %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>Ya había 1 archivo con ese nombre: el descargado está a su lado, con «(Conflicted)» en el nombre.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>Ya había %n archivo con ese nombre: el descargado está a su lado, como %1.</numerusform>
            <numerusform>Ya había %n archivos con esos nombres: los descargados están a su lado, como %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>Ya había %n archivo con ese nombre: el descargado está a su lado, con «(Conflicted)» en el nombre.</numerusform>
            <numerusform>Ya había %n archivos con esos nombres: los descargados están a su lado, con «(Conflicted)» en el nombre.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>No se ha podido descargar 1 archivo.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>No se ha podido descargar %n archivo.</numerusform>
            <numerusform>No se han podido descargar %n archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>No se puede leer la carpeta %1, así que no se hace copia de seguridad de su contenido.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>No se pueden leer %1 carpetas, así que no se hace copia de seguridad de su contenido: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>La carpeta %1 está vacía; su copia de seguridad conserva los %2 archivos que tenía hasta que elijas si la copia de seguridad sigue a la carpeta.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Han desaparecido de golpe %1 archivos de la carpeta %2; su copia de seguridad los conserva hasta que elijas si la copia de seguridad sigue a la carpeta.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Las eliminaciones esperan a que se suba %1. El servicio sigue rechazándolo; hasta que se suba, nada de lo que ha desaparecido de la carpeta %2 sale de su copia de seguridad.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Las eliminaciones esperan a que se suban %1 y 1 archivo más. El servicio sigue rechazándolos; hasta que se suban, nada de lo que ha desaparecido de la carpeta %2 sale de su copia de seguridad.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Las eliminaciones esperan a que se suban %1 y %n archivo más. El servicio sigue rechazándolos; hasta que se suban, nada de lo que ha desaparecido de la carpeta %2 sale de su copia de seguridad.</numerusform>
            <numerusform>Las eliminaciones esperan a que se suban %1 y %n archivos más. El servicio sigue rechazándolos; hasta que se suban, nada de lo que ha desaparecido de la carpeta %2 sale de su copia de seguridad.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Cuenta: %1 | %2 usados (cuenta bloqueada)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Cuenta: %1 | %2 de %3 usados</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | En pausa</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>No se ha podido leer la cuenta para configurar su carpeta de sincronización.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>No se puede leer la carpeta de sincronización de tu cuenta (%1). No se cambia nada en ninguno de los dos lados hasta que se pueda volver a leer.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>No se puede leer la carpeta</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>En espera: %1 archivos eliminados aquí</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>En espera: %1 archivos eliminados en tu cuenta</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>La carpeta de sincronización no está</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Falta la carpeta de sincronización</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>La lista de tus archivos es demasiado grande</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 no puede leer esta carpeta (%2). No se sincroniza nada de su contenido ni se elimina nada en ninguno de los dos lados hasta que se pueda volver a leer: comprueba sus permisos o si el disco en el que está se encuentra conectado.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>Se han eliminado aquí %1 de los %2 archivos de tu carpeta de sincronización, la mayor parte de su contenido. %3 no los ha eliminado de tu cuenta: elige si quieres eliminarlos también allí o recuperarlos aquí.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>Se han eliminado en tu cuenta %1 de los %2 archivos de tu carpeta de sincronización, la mayor parte de su contenido. %3 no los ha eliminado aquí: elige si quieres eliminarlos también aquí (irán a la papelera) o volver a subirlos a tu cuenta.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>La carpeta de sincronización está vacía y no contiene el estado que %1 guarda en ella: es posible que el disco en el que está no esté conectado. No se elimina nada en ninguno de los dos lados; la sincronización continuará cuando vuelvan sus archivos.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>La carpeta de sincronización ya no existe. No se elimina nada en ninguno de los dos lados. Vuelve a elegir la carpeta para seguir sincronizando.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>La lista de los archivos de tu cuenta supera los %1 MB, más de lo que este ordenador puede procesar. La sincronización no compara nada con ella ni cambia nada hasta que sea más pequeña.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>El nombre de %1 no es UTF-8 válido, así que no se hace copia de seguridad de él: cámbiale el nombre para hacerla.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 nombres no son UTF-8 válido, así que no se hace copia de seguridad de ellos: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>El nombre no es UTF-8 válido</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 no puede sincronizar este elemento: su nombre no es texto UTF-8 válido, que tu cuenta no puede contener. Se queda aquí tal como está, y no se envía nada de él a tu cuenta. Cámbiale el nombre para sincronizarlo.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>el nombre es demasiado largo para este ordenador (%1 bytes, como máximo %2)</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 se ha iniciado en pausa</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Iniciando %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Actualizando la aplicación...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Esto puede tardar un poco según el tamaño de tu copia de seguridad</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Realizando mantenimiento...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Esto puede tardar bastante según el tamaño de tu copia de seguridad</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Confirmando la copia de seguridad...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>La copia de seguridad no continuará hasta que %1 reanudes %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Descargando la última versión de %1. Espera...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Elige otra carpeta</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 no puede ser la carpeta de sincronización: elige una carpeta propia para ella.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Elige la carpeta de sincronización</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Falta la carpeta de sincronización</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Se han eliminado muchos archivos</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>No se ha eliminado nada: %1 espera tu respuesta.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Archivos eliminados en la carpeta de sincronización</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 de los %2 archivos de tu carpeta de sincronización se han eliminado en este ordenador.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>Es la mayor parte del contenido de la carpeta, así que %1 no los ha eliminado de tu cuenta. ¿Eliminarlos también de tu cuenta o recuperarlos aquí desde tu cuenta?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Eliminarlos de la cuenta</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Recuperarlos aquí</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Archivos eliminados en tu cuenta</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 de los %2 archivos de tu carpeta de sincronización se han eliminado en tu cuenta de %3.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>Es la mayor parte del contenido de la carpeta, así que %1 no los ha eliminado de este ordenador. ¿Eliminarlos también aquí (irán a la papelera) o volver a subirlos a tu cuenta?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Eliminarlos aquí</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Volver a subirlos a la cuenta</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Falta la carpeta de sincronización %1.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Es posible que se haya movido, renombrado o eliminado. No se ha eliminado nada en tu cuenta de %1. Vuelve a elegir la carpeta (u otra nueva) para seguir sincronizando: el contenido de tu cuenta se copiará en ella y no se perderá nada de lo que contenga.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Elegir la carpeta...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Decidir &amp;más tarde</translation>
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
        <translation>se instalará automáticamente en %d segundos</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Nueva versión</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 versión %2 disponible</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>La nueva versión se ha descargado y está lista para instalarse</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Notas de la versión</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Reiniciar %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>La actualización te espera. Esta ventana se cierra en %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>La actualización esperará</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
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
        <translation>Errores de subida</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Estos son todos los errores de subida. Se reintentarán automáticamente, pero también puedes reintentarlos con el botón «Reintentar»</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Calculando suma de comprobación</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Suma de comprobación calculada</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Esperando la suma de comprobación</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Preparado</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Subiendo</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Subido</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Modificado durante la subida</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completados</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Carpeta con copia de seguridad vaciada</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Han desaparecido %1 archivos de la carpeta con copia de seguridad «%2».</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Conservar la copia de seguridad: los archivos se quedan en tu copia de seguridad, desde donde puedes restaurarlos.
Seguir a la carpeta: los archivos también se quitan de tu copia de seguridad.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Conservar la copia de seguridad</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Seguir a la carpeta</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Tu cuenta está bloqueada</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Este ordenador se ha eliminado de tu cuenta</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>Hay que restablecer la configuración de %1</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>No se ha podido cargar la configuración del asistente de configuración</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>No se ha podido comunicar con el asistente de configuración</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>No se ha podido iniciar el asistente de configuración</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>El asistente de configuración ha enviado un mensaje demasiado grande</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>El asistente de configuración ha fallado</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>¿Quieres reiniciarlo?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Reiniciar la configuración</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Salir de %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>La carpeta %1 no es una ruta absoluta.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>La carpeta %1 no es una ruta limpia.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>El nombre de la carpeta contiene un carácter de control.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>La ruta de la carpeta es demasiado larga.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>No se puede usar la carpeta %1.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Inicia sesión primero.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Esto no forma parte del nuevo inicio de sesión.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>No se ha creado ningún token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>No se han podido obtener datos de usuario válidos con el token de sesión</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>No se han podido obtener datos de usuario válidos: el token de sesión no es válido</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Error durante la autorización</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Has iniciado sesión con otra cuenta y %1 no ha podido volver a configurar el cliente. La configuración empezará de nuevo</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>No se han podido guardar los datos de sincronización.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Se puede elegir como máximo %n carpeta para la copia de seguridad.</numerusform>
            <numerusform>Se pueden elegir como máximo %n carpetas para la copia de seguridad.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 aún no está configurado</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>Se ha cerrado la sesión de %1</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>La configuración se cerró antes de terminar. Elige Abrir en el menú de %1, o vuelve a iniciar %1, para terminarla.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>La copia de seguridad y la sincronización esperan a que vuelvas a iniciar sesión. Elige Abrir en el menú de %1, o vuelve a iniciar %1, para iniciar sesión.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>No se ha podido crear la carpeta de sincronización en tu cuenta: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Iniciar descarga</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Esperando al servidor</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Preparando la descarga</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Elige dónde guardar la descarga:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>No se han podido leer algunas carpetas</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>¡Listo para descargar!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Elige una carpeta donde guardar la descarga</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>No se puede descargar en la carpeta de sincronización</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>No se ha podido obtener el espacio en disco del sistema</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Esperando a la base de datos...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Iniciando la descarga</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>No se ha podido preparar la descarga</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Procesando... %n archivo, %1 hasta ahora</numerusform>
            <numerusform>Procesando... %n archivos, %1 hasta ahora</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Calculando el espacio disponible...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>La ubicación no existe. No se puede calcular el espacio disponible...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n archivo, %1</numerusform>
            <numerusform>%n archivos, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Espacio disponible en la ubicación elegida: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Imagen siguiente</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imagen anterior</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Historial de versiones</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Guardamos las 5 últimas versiones de tu archivo.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Sin vista previa</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Arrastra carpetas a esta zona</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>o haz clic abajo en «Añadir carpeta»</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>para hacer copia de seguridad de tus archivos</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Aviso: una exclusión impide la copia de seguridad de esta carpeta.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrada</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Copia de seguridad suspendida</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Preparando el análisis...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Tu cuenta está bloqueada por incumplir las condiciones de uso </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Tu cuenta está bloqueada</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( clic derecho para ver )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Añadiendo...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Creando en el servidor...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Análisis en cola...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Próxima copia de seguridad @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenida</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Deteniendo...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Eliminando...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Todo en orden</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactiva</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Al día</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Subidos %1 / %n archivo</numerusform>
            <numerusform>Subidos %1 / %n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errores</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Subidos %1 / %2 archivos</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausando...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Reanudando...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausando...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Tu cuenta está llena</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Gestionar descargas...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transferencias</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Activar la carpeta de sincronización de %1 en este ordenador</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Sincronizar %1 con este ordenador</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Ubicación de la carpeta de sincronización</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Cambiar...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Ver información detallada del archivo</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Iniciar %1 al iniciar sesión</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Al iniciar: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Reanudar %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Pausar %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Comprar más espacio</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Mejorar la cuenta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Compartir archivo</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Copiar enlace público</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>La lista de %1 es demasiado grande</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Descargar «%1»</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Dejar de compartir el archivo</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Has elegido descargar varios archivos con el mismo nombre:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Tendrás que descargarlos por separado y en una carpeta donde no haya ningún archivo con ese nombre</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>No se puede añadir la carpeta a la copia de seguridad</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Tu cuenta está bloqueada contra escritura</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Mostrar errores</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Elige una carpeta para la copia de seguridad</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>¿Seguro que quieres quitar esta carpeta de la copia de seguridad?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Analizar «%1»</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Excluir subcarpetas de «%1»</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Eliminar «%1»</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Reanudar la copia de seguridad de «%1»</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Suspender la copia de seguridad de «%1»</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 ha sufrido un error al añadir la carpeta a la copia de seguridad</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Error al guardar las programaciones</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>¿Seguro que quieres restablecer %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Comprobando los ajustes del proxy...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>No se ha podido conectar con el proxy</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Revisa los ajustes del proxy e inténtalo de nuevo</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Ajustes del proxy comprobados</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>El cliente ha podido llegar al servidor con estos ajustes del proxy</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Ubicación no válida</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>La carpeta de sincronización no puede estar dentro de una carpeta con copia de seguridad</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Carpeta de sincronización no válida</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>La carpeta de sincronización no puede estar en la carpeta de instalación</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Elige dónde colocar la carpeta de sincronización</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>No se ha podido realizar la acción</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>La carpeta de sincronización debe estar en un disco interno</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>No se ha podido mover la carpeta de sincronización</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>No se ha podido subir %n archivo.

Mejora tu cuenta para completar la copia de seguridad.</numerusform>
            <numerusform>No se han podido subir %n archivos.

Mejora tu cuenta para completar la copia de seguridad.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Descargar el archivo o la carpeta seleccionados</numerusform>
            <numerusform>Descargar los %n archivos y carpetas seleccionados</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Añadir carpeta</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Eliminar carpeta</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Iniciar descarga</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Subidas</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Ajustes generales</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Archivos ocultos:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Incluir archivos y carpetas ocultos</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Mostrar la velocidad en:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros ajustes</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Registro:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Abrir la ubicación del registro</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Restablecer la configuración:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Desvincular la cuenta</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Subidas</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Arrastra el control para cambiar el límite de ancho de banda de subida:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Número máximo de subidas simultáneas</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Arrastra el control para cambiar el límite de ancho de banda de descarga:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Número máximo de descargas simultáneas</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Ancho de banda</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Copia de seguridad programada</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Ejecutar la copia de seguridad:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Entre semana</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Fines de semana</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Inicio (hh:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Programación</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Ajustes del proxy</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Usar ajustes automáticos del proxy (recomendado)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>No usar proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Configurar el proxy manualmente</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Nombre del servidor:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Usar autenticación para este proxy</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Sin conexión</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>No se puede conectar con el servicio</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Comprueba tu conexión y vuelve a abrir la carpeta.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Esta carpeta ya no está en tu cuenta</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Es posible que se haya movido o eliminado. La lista muestra la cuenta tal como está ahora.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>No se ha podido mostrar el contenido de la carpeta</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>El servicio ha respondido con un error (%1). Inténtalo de nuevo dentro de un momento.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>No hay nada en tu cuenta que coincida con «%1».</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>No se ha podido cambiar el enlace del archivo</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Los archivos que ya se hayan subido desde esta carpeta se moverán a la papelera de nuestros servidores. Puedes eliminarlos definitivamente iniciando sesión en %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Se eliminarán todos los ajustes locales y las carpetas con copia de seguridad. 

Si quieres seguir usando %1 después de restablecerlo, tendrás que volver a añadir las carpetas con copia de seguridad.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Subidos %1 de %n archivo (%2 de %3)</numerusform>
            <numerusform>Subidos %1 de %n archivos (%2 de %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Descargados %1 de %n archivo (%2 de %3)</numerusform>
            <numerusform>Descargados %1 de %n archivos (%2 de %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Avisar cuando termine una transferencia</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Copia de seguridad automática continua (predeterminado)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificado</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Compartido</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (en %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Carpeta compartida</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>Copia de seguridad hecha: %1</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>Subido desde tu carpeta de sincronización: %1</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>Añadido a tu carpeta de sincronización: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>Eliminado de tu cuenta: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>Eliminado de tu carpeta de sincronización: %1</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 se ha unido a la carpeta compartida «%2»</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 ha salido de la carpeta compartida «%2»</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>La carpeta «%1» ya no está compartida</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 te ha invitado a la carpeta compartida «%2»</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Te has unido a la carpeta compartida «%1»</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Has salido de la carpeta compartida «%1»</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 archivo (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n archivo (%1)</numerusform>
            <numerusform>%n archivos (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Error en la búsqueda...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Detalles del error</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Ruta:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problema:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Errores de sincronización</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 ha detectado los siguientes problemas de sincronización</translation>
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
        <translation>Papelera</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivados</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navegar</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Última modificación</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Última subida</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versiones</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creado</translation>
    </message>
</context>
</TS>
