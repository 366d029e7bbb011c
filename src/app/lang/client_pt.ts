<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>A sua conta foi bloqueada.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Atualize os seus dados de pagamento para a desbloquear.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Atualizar dados</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Fechar %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Repor o cliente</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Estas pastas não existem: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Estes nomes de pasta não podem ser usados: %1</translation>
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
        <translation>Enviar registos da aplicação</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>O %1 detetou uma falha. Pretende enviar um relatório de falha aos programadores?</translation>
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
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Enviar os registos da aplicação e as informações de diagnóstico para %1

Prima «%2» para enviar</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Estamos a enviar os ficheiros relacionados com esta falha. Pode fechar esta janela sem interromper o envio</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interromper</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Concluído</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>O dispositivo foi eliminado no servidor.

Para continuar, é necessário repor a configuração da aplicação.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>Em fila</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>A confirmar</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>A descarregar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Erro de autenticação</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome do ficheiro</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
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
        <translation>Para</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Concluídos</translation>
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
        <translation>Filas de descargas</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Esta é a lista de todas as descargas que iniciou.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Soma de verificação inválida</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Não é possível ler a imagem</translation>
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
        <translation>Erro ao atualizar o cliente</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>A tentar novamente...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Nova tentativa dentro de %n segundo</numerusform>
            <numerusform>Nova tentativa dentro de %n segundos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n ficheiro de %1</numerusform>
            <numerusform>%n ficheiros de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n pasta, %1 de %2</numerusform>
            <numerusform>%n pastas, %1 de %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n ficheiro</numerusform>
            <numerusform>%n ficheiros</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 – Exclusões</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Subir um nível</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Aplicar alterações</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Excluir «%1» da cópia de segurança?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Excluir %n item da cópia de segurança?</numerusform>
            <numerusform>Excluir %n itens da cópia de segurança?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>O que for excluído deixa de ter cópia de segurança. A respetiva cópia na sua conta pode ficar lá tal como está agora ou ir para o lixo da sua conta, de onde a poderá restaurar durante algum tempo.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>O que for excluído deixa de ter cópia de segurança. As respetivas cópias na sua conta podem ficar lá tal como estão agora ou ir para o lixo da sua conta, de onde as poderá restaurar durante algum tempo.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Manter a cópia na conta</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Manter as cópias na conta</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Mover a cópia para o lixo</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Mover as cópias para o lixo</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Aplicar as alterações às exclusões?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>As alterações que fez nesta janela ainda não foram aplicadas.</translation>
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
        <translation>Pasta</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Ficheiro %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Ficheiro</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Data de modificação</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Sair do ecrã inteiro</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Imagem seguinte</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imagem anterior</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Não é possível mostrar a imagem.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Deixar de partilhar</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partilhar</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Ligação pública</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>A carregar a ligação...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Copiar ligação</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Ocorreu um erro ao criar a ligação pública. Tente novamente </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Não é possível partilhar a pasta</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Só é possível partilhar pastas que estejam dentro da pasta de sincronização.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>A pasta que tentou partilhar está dentro da pasta partilhada «%1».</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>A pasta que tentou partilhar já contém a pasta partilhada «%1».</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Não é possível partilhar pastas dentro de pastas partilhadas</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Não foi possível partilhar a pasta porque ainda não foi sincronizada com o servidor.

Tente novamente mais tarde</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>A versão %1 está pronta a instalar</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Instalar atualização</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Tudo atualizado!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Atualizado</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>A trabalhar</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Em pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>A pausar</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>A parar</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Requer atenção</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>A iniciar</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Problema de sincronização. Mostrar detalhes...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Problema de envio. Mostrar detalhes...</translation>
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
        <translation>Ajuda e suporte</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Melhorar a conta</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>A enviar %1 de %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>A descarregar %1 de %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Este computador foi removido da sua conta</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>O %1 está offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Não é possível contactar o serviço. A cópia de segurança e a sincronização continuam quando a ligação voltar.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>A pasta com cópia de segurança «%1» requer atenção</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n pasta com cópia de segurança requer atenção: %1</numerusform>
            <numerusform>%n pastas com cópia de segurança requerem atenção: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>A descarregar 1 pasta</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>A descarregar %1 pastas</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>A sincronizar</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>A verificar as pastas com cópia de segurança</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>A pausar...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Retomar</translation>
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
        <translation>Ocorreu um erro</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>Não foi possível aplicar corretamente a atualização: %1
Descarregue e instale manualmente a versão mais recente</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>A sincronização só continuará quando retomar o %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Erro da aplicação %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>A sincronização parou</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>A sincronização encontrou um erro grave</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>É necessário repor o %1</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>A aplicação %1 já não é compatível com a sua conta %2</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Está a utilizar uma aplicação %1 para fazer cópias de segurança e sincronizar os seus ficheiros, mas a sua conta %2 já não é compatível com esta aplicação

Descarregue uma nova aplicação para continuar</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Repor o %1 e iniciar sessão com outro utilizador</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Fechar a aplicação e descarregar a aplicação correta</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>O cliente precisa de ser atualizado</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Esta versão do cliente foi desativada. Atualize-a.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Não é possível partilhar o ficheiro</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>O ficheiro não foi encontrado no servidor</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Ficheiro partilhado!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>A ligação para o ficheiro partilhado foi copiada para a área de transferência</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Erro na configuração da sincronização.

É provável que a configuração não tenha sido concluída.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>O ficheiro de estado da pasta de sincronização foi deixado como estava</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Em %1 existe algo que não é um ficheiro (uma ligação, por exemplo). O %2 não lhe toca e continua a sincronizar; remova-o para que o %2 possa voltar a guardar lá o seu estado.</translation>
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
        <translation>Tem de escolher outro nome para a pasta com cópia de segurança</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Experimentar nome</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>O nome não pode estar vazio, ser «.» ou «..» nem conter «/». Escreva outro nome.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Não é possível adicionar pastas à cópia de segurança enquanto está parada</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>A pasta já tem cópia de segurança</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>O nome da pasta não pode estar vazio, ser «.» ou «..» nem conter «/»</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>O nome do dispositivo não pode ser usado como pasta no serviço</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>A pasta contém um ou mais carateres inválidos</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>A pasta contém um caráter inválido: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>O nome da pasta adicionada não pode ter mais de 64 carateres</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>A pasta está dentro da sua pasta de sincronização e não pode ser adicionada à cópia de segurança. Todos os ficheiros e pastas da pasta de sincronização são enviados automaticamente e sincronizados entre todos os seus dispositivos registados.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>O caminho entra em conflito com uma cópia de segurança existente: %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Não foi possível verificar o estado do servidor antes de adicionar a pasta. Tente novamente mais tarde</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Tentámos usar o nome «%1», mas esse nome já estava ocupado</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Não é possível encontrar a pasta com cópia de segurança %1; a respetiva cópia de segurança é mantida tal como estava. A cópia de segurança continua quando a pasta voltar.</translation>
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
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Obtenha a nova aplicação %1 para %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Descarregar &amp;&amp; instalar</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Descarregar &amp;&amp; instalar</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>o caminho não está dentro da sua pasta</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>uma pasta do caminho é uma ligação</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>o item é uma ligação</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>uma pasta do caminho não é uma pasta</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>o item não é um ficheiro normal</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>o ficheiro tem outras ligações físicas</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>o ficheiro pertence a outro utilizador</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>o item mudou enquanto era lido</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>o item não existe</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>o sistema recusou</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>A operação do socket excedeu o tempo limite</translation>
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
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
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
        <translation>Ligação fechada</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Ligação recusada</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Anfitrião %1 não encontrado</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>Falha na negociação SSL</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Redirecionamento não seguro</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>O proxy requer autenticação</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>O proxy negou a ligação</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Ligação ao proxy recusada</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Demasiados redirecionamentos</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operação cancelada</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Erro ao transferir %1 – resposta do servidor: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Não foi possível eliminar o ficheiro.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Não foi possível eliminar a pasta.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>A sua conta %1 está cheia.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Não foi possível descarregar o ficheiro.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Não há espaço livre no dispositivo.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Erro desconhecido %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Descarga concluída!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Imagens</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Ambiente de trabalho</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 ficheiro ( %2 )</translation>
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
        <translation>%1 dia(s), %2 hora(s) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 dia</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 dias</translation>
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
        <translation>A qualquer momento</translation>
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
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Não é possível interromper a fila de descargas enquanto está em pausa</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interromper</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca do %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Termos de utilização</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Remover «%1» da cópia de segurança?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>A pasta fica neste computador. A sua cópia de segurança para e é removida da sua conta.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Remover da cópia de segurança</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Adicionar «%1» à cópia de segurança?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Todo o conteúdo da pasta será enviado para a sua conta e mantido atualizado.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Adicionar à cópia de segurança</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Pastas eliminadas</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Não foi possível criar as seguintes pastas com cópia de segurança, que foram eliminadas:</translation>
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
        <translation>nenhum ficheiro</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Mostrar relatórios de falhas</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Abrir a localização do registo</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Em pausa</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>A ligar ao servidor...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Conta: %1 | %2 utilizados</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>A sua conta está bloqueada</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Não conseguimos renovar a sua subscrição e já não pode enviar novos ficheiros</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Há um problema com o seu cartão de pagamento e não conseguimos renovar a sua subscrição. A sua conta está bloqueada e não pode enviar novos ficheiros.

Atualize os seus dados de faturação e registe um novo cartão de pagamento para desbloquear a conta e continuar a sua subscrição %1.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Alterar cartão de pagamento</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>A sua subscrição expirou e já não pode enviar novos ficheiros</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>A sua subscrição expirou. A sua conta está bloqueada e não pode enviar novos ficheiros.

Melhore a sua subscrição e registe um cartão de pagamento para desbloquear a conta e continuar a sua subscrição %1.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Registar cartão de pagamento</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>A sua conta empresarial %1 está cheia e já não pode enviar novos ficheiros</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>A sua conta empresarial %1 está cheia e já não pode enviar novos ficheiros. Contacte o administrador da sua conta empresarial %1.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>A sua conta está bloqueada por violação dos termos de utilização</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>A sua conta está bloqueada por violação dos termos de utilização. Contacte o &lt;a href=&quot;%1&quot;&gt;suporte %2&lt;/a&gt; para saber mais e desbloquear a conta.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Não conseguimos renovar a sua subscrição e a sua conta está bloqueada</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Não conseguimos renovar a sua subscrição com o cartão de pagamento registado e a sua conta foi bloqueada.

Para aceder aos seus ficheiros e continuar a sua subscrição %1, atualize os dados de faturação e registe um novo cartão de pagamento para desbloquear a conta.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>A sua subscrição expirou e a sua conta está bloqueada.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>A sua subscrição expirou e a sua conta está bloqueada.

Para aceder aos seus ficheiros e continuar a sua subscrição %1, melhore a subscrição e registe um cartão de pagamento para desbloquear a conta.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Não foi possível descarregar o ficheiro: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Não foi possível mudar o nome da pasta para um nome aceite pelo %1. A pasta pode estar aberta noutro programa. Experimente fechar esse programa.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Não foi possível mudar o nome do ficheiro para um nome aceite pelo %1. O ficheiro pode estar aberto noutro programa. Experimente fechar esse programa.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>O nome da pasta termina com um espaço</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>O nome do ficheiro termina com um espaço</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Carateres ASCII não suportados no nome da pasta</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Carateres ASCII não suportados no nome do ficheiro</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Codificação não suportada no nome da pasta</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Codificação não suportada no nome do ficheiro</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Caráter inválido no nome da pasta</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Caráter inválido no nome do ficheiro</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Pasta com nome alterado na sua conta</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Ficheiro com nome alterado na sua conta</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>O nome contém carateres que o %1 não aceita e não pôde ser alterado na sua conta. Altere-o lá para o ter aqui.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>O nome contém carateres que o %1 não aceita: foi alterado para «%2» na sua conta e está aqui com esse nome.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n ficheiro ( %1 )</numerusform>
            <numerusform>%n ficheiros ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Não foi possível enviar o ficheiro.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>contacte o suporte</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Não foi possível eliminar o ficheiro. Pode estar aberto noutro programa do computador. Se fechar esse programa, o %1 poderá eliminá-lo.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Não foi possível eliminar a pasta. Pode conter um ficheiro aberto noutro programa do computador. Se fechar esse programa, o %1 poderá eliminá-la.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Não foi possível enviar o ficheiro. O envio será repetido automaticamente. Se o problema persistir, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>A sua conta %1 está cheia e tem de melhorar a sua subscrição para continuar a enviar ficheiros. Aceda às %2 para a melhorar.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>definições da conta</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Não foi possível descarregar o ficheiro do servidor. A descarga será repetida automaticamente. Se o problema persistir, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Não foi possível descarregar o ficheiro do servidor. Pode estar temporariamente indisponível; a descarga será repetida automaticamente. Se o problema persistir, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Não foi possível descarregar o ficheiro porque o dispositivo ou o disco está cheio. O ficheiro só será descarregado quando libertar espaço suficiente.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 ficheiro (%1) foi descarregado para %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n ficheiro (%1) foi descarregado para %2</numerusform>
            <numerusform>%n ficheiros (%1) foram descarregados para %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 e mais %n</numerusform>
            <numerusform>%1 e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>Já existia 1 ficheiro com esse nome: o descarregado está ao lado, como %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>Já existia 1 ficheiro com esse nome: o descarregado está ao lado, com «(Conflicted)» no nome.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>Já existia %n ficheiro com esse nome: o descarregado está ao lado, como %1.</numerusform>
            <numerusform>Já existiam %n ficheiros com esses nomes: os descarregados estão ao lado, como %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>Já existia %n ficheiro com esse nome: o descarregado está ao lado, com «(Conflicted)» no nome.</numerusform>
            <numerusform>Já existiam %n ficheiros com esses nomes: os descarregados estão ao lado, com «(Conflicted)» no nome.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>Não foi possível descarregar 1 ficheiro.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>Não foi possível descarregar %n ficheiro.</numerusform>
            <numerusform>Não foi possível descarregar %n ficheiros.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Não é possível ler a pasta %1, pelo que o respetivo conteúdo não tem cópia de segurança.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>Não é possível ler %1 pastas, pelo que o respetivo conteúdo não tem cópia de segurança: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>A pasta %1 está agora vazia; a respetiva cópia de segurança mantém os %2 ficheiros que tinha até escolher se a cópia de segurança acompanha a pasta.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>Desapareceram de uma só vez %1 ficheiros da pasta %2; a respetiva cópia de segurança mantém-nos até escolher se a cópia de segurança acompanha a pasta.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>As remoções aguardam o envio de %1. O serviço continua a recusá-lo; até ser enviado, nada do que desapareceu da pasta %2 sai da respetiva cópia de segurança.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>As remoções aguardam o envio de %1 e de mais 1 ficheiro. O serviço continua a recusá-los; até serem enviados, nada do que desapareceu da pasta %2 sai da respetiva cópia de segurança.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>As remoções aguardam o envio de %1 e de mais %n ficheiro. O serviço continua a recusá-los; até serem enviados, nada do que desapareceu da pasta %2 sai da respetiva cópia de segurança.</numerusform>
            <numerusform>As remoções aguardam o envio de %1 e de mais %n ficheiros. O serviço continua a recusá-los; até serem enviados, nada do que desapareceu da pasta %2 sai da respetiva cópia de segurança.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Conta: %1 | %2 utilizados (conta bloqueada)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Conta: %1 | %2 de %3 utilizados</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Em pausa</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Não foi possível ler a conta para configurar a respetiva pasta de sincronização.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Não é possível ler a pasta de sincronização da sua conta (%1). Nada é alterado em nenhum dos lados até ser possível voltar a lê-la.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Não é possível ler a pasta</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Em espera: %1 ficheiros eliminados aqui</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Em espera: %1 ficheiros eliminados na sua conta</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>A pasta de sincronização não está lá</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>A pasta de sincronização está em falta</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>A lista dos seus ficheiros é demasiado grande</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>O %1 não consegue ler esta pasta (%2). Nada do seu conteúdo é sincronizado nem eliminado em nenhum dos lados até ser possível voltar a lê-la: verifique as respetivas permissões ou se o disco onde se encontra está ligado.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>Foram eliminados aqui %1 dos %2 ficheiros da sua pasta de sincronização, a maior parte do seu conteúdo. O %3 não os eliminou da sua conta: escolha se quer eliminá-los também lá ou recuperá-los aqui.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>Foram eliminados na sua conta %1 dos %2 ficheiros da sua pasta de sincronização, a maior parte do seu conteúdo. O %3 não os eliminou aqui: escolha se quer eliminá-los também aqui (vão para o lixo) ou voltar a enviá-los para a sua conta.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>A pasta de sincronização está vazia e não contém o estado que o %1 lá guarda: o disco onde se encontra pode não estar ligado. Nada é eliminado em nenhum dos lados; a sincronização continua quando os ficheiros voltarem.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>A pasta de sincronização já não existe. Nada é eliminado em nenhum dos lados. Volte a escolher a pasta para continuar a sincronizar.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>A lista dos ficheiros da sua conta ultrapassa %1 MB, mais do que este computador consegue processar. A sincronização não compara nada com ela nem altera nada até que seja mais pequena.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>O nome de %1 não é UTF-8 válido, pelo que não tem cópia de segurança: mude-lhe o nome para que a tenha.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 nomes não são UTF-8 válido, pelo que não têm cópia de segurança: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>O nome não é UTF-8 válido</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>O %1 não consegue sincronizar este item: o nome não é texto UTF-8 válido, que a sua conta não consegue guardar. Fica aqui tal como está, e nada dele é enviado para a sua conta. Mude-lhe o nome para o sincronizar.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>o nome é demasiado longo para este computador (%1 bytes, no máximo %2)</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interromper</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar novamente</translation>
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
        <translation>Repor</translation>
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
        <translation>Ajuda</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>O %1 foi iniciado em pausa</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>A iniciar o %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>A atualizar a aplicação...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Isto pode demorar algum tempo, consoante o tamanho da sua cópia de segurança</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>A realizar manutenção...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Isto pode demorar muito tempo, consoante o tamanho da sua cópia de segurança</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>A confirmar a cópia de segurança...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>A cópia de segurança só continuará quando %1 retomar o %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>A descarregar a versão mais recente do %1. Aguarde...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Escolha outra pasta</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 não pode ser a pasta de sincronização: escolha uma pasta própria para ela.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Escolha a pasta de sincronização</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>A pasta de sincronização está em falta</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Foram eliminados muitos ficheiros</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Nada foi eliminado: o %1 aguarda a sua resposta.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>e mais %1</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Ficheiros eliminados na pasta de sincronização</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 dos %2 ficheiros da sua pasta de sincronização foram eliminados neste computador.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>É a maior parte do conteúdo da pasta, por isso o %1 não os eliminou da sua conta. Eliminá-los também da sua conta ou recuperá-los aqui a partir da sua conta?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Eliminá-los da conta</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Recuperá-los aqui</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Ficheiros eliminados na sua conta</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 dos %2 ficheiros da sua pasta de sincronização foram eliminados na sua conta %3.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>É a maior parte do conteúdo da pasta, por isso o %1 não os eliminou deste computador. Eliminá-los também aqui (vão para o lixo) ou voltar a enviá-los para a sua conta?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Eliminá-los aqui</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Voltar a enviá-los para a conta</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>A pasta de sincronização %1 está em falta.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Pode ter sido movida, ter mudado de nome ou ter sido eliminada. Nada foi eliminado na sua conta %1. Volte a escolher a pasta (ou uma nova) para continuar a sincronizar: o conteúdo da sua conta é trazido para ela e nada do que contém se perde.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Escolher a pasta...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Decidir &amp;mais tarde</translation>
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
        <translation>será instalado automaticamente dentro de %d segundos</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Nova versão</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 versão %2 disponível</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>A nova versão foi descarregada e está pronta a instalar</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Notas da versão</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Reiniciar o %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>A atualização está à sua espera. Esta janela fecha dentro de %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>A atualização fica para mais tarde</translation>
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
        <translation>Erros de envio</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Todos os erros de envio estão listados abaixo. Serão repetidos automaticamente, mas também pode tentar novamente com o botão «Tentar novamente»</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>Em fila</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>A calcular a soma de verificação</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Soma de verificação calculada</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>A aguardar a soma de verificação</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>A preparar</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Preparado</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>A enviar</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Alterado durante o envio</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome do ficheiro</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Concluídos</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Pasta com cópia de segurança esvaziada</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>Desapareceram %1 ficheiros da pasta com cópia de segurança «%2».</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Manter a cópia de segurança: os ficheiros ficam na sua cópia de segurança, de onde os pode restaurar.
Acompanhar a pasta: os ficheiros também são removidos da sua cópia de segurança.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Manter a cópia de segurança</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Acompanhar a pasta</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>A sua conta está bloqueada</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Este computador foi eliminado da sua conta</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>É necessário repor a configuração do %1</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Não foi possível carregar a configuração do assistente de configuração</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Não foi possível comunicar com o assistente de configuração</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Não foi possível iniciar o assistente de configuração</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>O assistente de configuração enviou uma mensagem demasiado grande</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>O assistente de configuração falhou</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Pretende reiniciá-lo?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Reiniciar a configuração</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Sair do %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>A pasta %1 não é um caminho absoluto.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>A pasta %1 não é um caminho limpo.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>O nome da pasta contém um caráter de controlo.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>O caminho da pasta é demasiado longo.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Não é possível usar a pasta %1.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Inicie sessão primeiro.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Isto não faz parte do novo início de sessão.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Não foi criado nenhum token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Não foi possível obter dados de utilizador válidos com o token de sessão</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Não foi possível obter dados de utilizador válidos: o token de sessão é inválido</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Erro durante a autorização</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Iniciou sessão com outra conta e o %1 não conseguiu reconfigurar o cliente. A configuração vai recomeçar</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Não foi possível guardar os dados de sincronização.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Pode escolher no máximo %n pasta para a cópia de segurança.</numerusform>
            <numerusform>Pode escolher no máximo %n pastas para a cópia de segurança.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>O %1 ainda não está configurado</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>O %1 tem a sessão terminada</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>A configuração foi fechada antes de ser concluída. Escolha Abrir no menu do %1, ou volte a iniciar o %1, para a concluir.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>A cópia de segurança e a sincronização aguardam que volte a iniciar sessão. Escolha Abrir no menu do %1, ou volte a iniciar o %1, para iniciar sessão.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Não foi possível criar a pasta de sincronização na sua conta: %1</translation>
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
        <translation>A aguardar o servidor</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>A preparar a descarga</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Escolha onde guardar a descarga:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Não foi possível ler algumas pastas</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Pronto para descarregar!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Escolha uma pasta onde guardar a descarga</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Não é possível descarregar para a pasta de sincronização</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Não foi possível obter o espaço em disco do sistema</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>A aguardar a base de dados...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>A iniciar a descarga</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Não foi possível preparar a descarga</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>A processar... %n ficheiro, %1 até agora</numerusform>
            <numerusform>A processar... %n ficheiros, %1 até agora</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>A calcular o espaço disponível...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>A localização não existe. Não é possível calcular o espaço disponível...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n ficheiro, %1</numerusform>
            <numerusform>%n ficheiros, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Espaço disponível na localização escolhida: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Imagem seguinte</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Imagem anterior</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Histórico de versões</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Guardamos as 5 versões mais recentes do seu ficheiro.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Sem pré-visualização</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Descarregar</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Deixar de partilhar</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partilhar</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Arraste pastas para esta área</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>ou clique em «Adicionar pasta» abaixo</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>para fazer cópia de segurança dos seus ficheiros</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Aviso: uma exclusão impede a cópia de segurança desta pasta.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Não encontrada</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Cópia de segurança suspensa</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>A preparar a análise...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>A analisar...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>A sua conta está bloqueada por violação dos termos de utilização </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>A sua conta está bloqueada</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( clique com o botão direito para ver )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>A adicionar...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>A criar no servidor...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Análise em fila...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Próxima cópia de segurança @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Parada</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>A parar...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>A eliminar...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Tudo bem</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inativa</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Atualizado</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Enviados %1 / %n ficheiro</numerusform>
            <numerusform>Enviados %1 / %n ficheiros</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n erro</numerusform>
            <numerusform>%n erros</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>Enviados %1 / %2 ficheiros</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Em pausa</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>A pausar...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>A retomar...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>A pausar...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>A sua conta está cheia</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronização</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Gerir descargas...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Cópia de segurança</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transferências</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Ativar a pasta de sincronização do %1 neste computador</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Sincronizar o %1 com este computador</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Localização da pasta de sincronização</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Alterar...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Ver informações detalhadas do ficheiro</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Iniciar o %1 ao iniciar sessão</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Ao iniciar: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Retomar o %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Pausar o %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Comprar mais espaço</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Melhorar a conta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Atualizar agora</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descarregar</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Partilhar ficheiro</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Copiar ligação pública</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>A lista de %1 é demasiado grande</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Descarregar «%1»</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Deixar de partilhar o ficheiro</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Escolheu descarregar vários ficheiros com o mesmo nome:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Terá de os descarregar em separado e para uma pasta onde não exista nenhum ficheiro com esse nome</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Não é possível adicionar a pasta à cópia de segurança</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>A sua conta está bloqueada para escrita</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Mostrar erros</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Escolha uma pasta para a cópia de segurança</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Pretende mesmo remover esta pasta da cópia de segurança?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Analisar «%1»</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Excluir subpastas de «%1»</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Eliminar «%1»</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Retomar a cópia de segurança de «%1»</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Suspender a cópia de segurança de «%1»</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>O %1 encontrou um erro ao adicionar a pasta à cópia de segurança</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Erro ao guardar os agendamentos</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Pretende mesmo repor o %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>A verificar as definições do proxy...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Não foi possível ligar ao proxy</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Verifique as definições do proxy e tente novamente</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Definições do proxy verificadas</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>O cliente conseguiu chegar ao servidor com estas definições de proxy</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Localização inválida</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>A pasta de sincronização não pode ficar dentro de uma pasta com cópia de segurança</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Pasta de sincronização inválida</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>A pasta de sincronização não pode ficar na pasta de instalação</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Escolha onde colocar a pasta de sincronização</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Não foi possível realizar a ação</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>A pasta de sincronização tem de estar num disco interno</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Não foi possível mover a pasta de sincronização</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>Não foi possível enviar %n ficheiro.

Melhore a sua conta para concluir a cópia de segurança.</numerusform>
            <numerusform>Não foi possível enviar %n ficheiros.

Melhore a sua conta para concluir a cópia de segurança.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Descarregar o ficheiro ou a pasta selecionados</numerusform>
            <numerusform>Descarregar os %n ficheiros e pastas selecionados</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Adicionar pasta</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Eliminar pasta</translation>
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
        <translation>Envios</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Definições gerais</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Ficheiros ocultos:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Incluir ficheiros e pastas ocultos</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Mostrar a velocidade em:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Outras definições</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Registo:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Abrir a localização do registo</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Repor a configuração:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Desassociar a conta</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envios</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Arraste o controlo para alterar o limite de largura de banda de envio:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Número máximo de envios simultâneos</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Arraste o controlo para alterar o limite de largura de banda de descarga:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Número máximo de descargas simultâneas</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Largura de banda</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Cópia de segurança agendada</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Executar a cópia de segurança:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Todos os dias</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Dias úteis</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Fins de semana</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Início (hh:mm):</translation>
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
        <translation>Agendamento</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Definições do proxy</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Usar definições de proxy automáticas (recomendado)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Não usar proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Definir o proxy manualmente</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Nome do anfitrião:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Usar autenticação neste proxy</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nome de utilizador:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Palavra-passe:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Sincronização</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Offline</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Não é possível contactar o serviço</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Verifique a sua ligação e volte a abrir a pasta.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Esta pasta já não está na sua conta</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Pode ter sido movida ou eliminada. A lista mostra a conta tal como está agora.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Não foi possível mostrar o conteúdo da pasta</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>O serviço respondeu com um erro (%1). Tente novamente daqui a pouco.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Nada na sua conta corresponde a «%1».</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Não foi possível alterar a ligação do ficheiro</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Os ficheiros que já tenham sido enviados desta pasta serão colocados no lixo dos nossos servidores. Pode eliminá-los definitivamente iniciando sessão em %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Isto remove todas as definições locais e as pastas com cópia de segurança. 

Se quiser continuar a usar o %1 depois de o repor, terá de adicionar novamente as pastas com cópia de segurança.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Enviados %1 de %n ficheiro (%2 de %3)</numerusform>
            <numerusform>Enviados %1 de %n ficheiros (%2 de %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Descarregados %1 de %n ficheiro (%2 de %3)</numerusform>
            <numerusform>Descarregados %1 de %n ficheiros (%2 de %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Notificar quando uma transferência for concluída</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Cópia de segurança automática contínua (predefinição)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificado</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Partilhado</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (em %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Cópia de segurança</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Pasta partilhada</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronização</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>Cópia de segurança feita: %1</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>Enviado da sua pasta de sincronização: %1</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>Adicionado à sua pasta de sincronização: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>Eliminado da sua conta: %1</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>Eliminado da sua pasta de sincronização: %1</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 juntou-se à pasta partilhada «%2»</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 saiu da pasta partilhada «%2»</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>A pasta «%1» já não está partilhada</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 convidou-o para a pasta partilhada «%2»</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Juntou-se à pasta partilhada «%1»</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Saiu da pasta partilhada «%1»</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 ficheiro (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n ficheiro (%1)</numerusform>
            <numerusform>%n ficheiros (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Erro na pesquisa...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Detalhes do erro</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descrição:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Caminho:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problema:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Erros de sincronização</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>O %1 detetou os seguintes problemas de sincronização</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Fotografias</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Lixo</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Arquivo</translation>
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
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Última modificação</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Último envio</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versões</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Criado</translation>
    </message>
</context>
</TS>
