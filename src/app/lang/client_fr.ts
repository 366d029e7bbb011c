<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Votre compte a été verrouillé.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Mettez à jour vos informations de paiement pour le déverrouiller.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Mettre à jour les informations</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Fermer %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Réinitialiser le client</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>Ces dossiers n’existent pas : %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>Ces noms de dossier ne peuvent pas être utilisés : %1</translation>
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
        <translation>Envoyer les journaux de l’application</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 a détecté un plantage. Voulez-vous envoyer un rapport de plantage aux développeurs ?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Envoyer les journaux de l’application et les informations de diagnostic à %1

Appuyez sur « %2 » pour envoyer</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>Nous envoyons les fichiers liés à ce plantage. Vous pouvez fermer cette fenêtre sans interrompre l’envoi</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>L’appareil a été supprimé sur le serveur.

Pour continuer, la configuration de l’application doit être réinitialisée.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Erreur d’authentification</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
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
        <translation>Vers</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminés</translation>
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
        <translation>Files de téléchargement</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Voici la liste de tous les téléchargements que vous avez lancés.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Somme de contrôle non valide</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>Impossible de lire l’image</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Erreur lors de la mise à jour du client</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Nouvelle tentative...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Nouvelle tentative dans %n seconde</numerusform>
            <numerusform>Nouvelle tentative dans %n secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n fichier de %1</numerusform>
            <numerusform>%n fichiers de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n dossier, %1 de %2</numerusform>
            <numerusform>%n dossiers, %1 de %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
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
        <translation>Remonter d’un niveau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Appliquer les modifications</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Exclure « %1 » de la sauvegarde ?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Exclure %n élément de la sauvegarde ?</numerusform>
            <numerusform>Exclure %n éléments de la sauvegarde ?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>Ce qui est exclu n’est plus sauvegardé. Sa copie dans votre compte peut y rester telle qu’elle est maintenant, ou aller dans la corbeille de votre compte, d’où vous pourrez la restaurer pendant un certain temps.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>Ce qui est exclu n’est plus sauvegardé. Leurs copies dans votre compte peuvent y rester telles qu’elles sont maintenant, ou aller dans la corbeille de votre compte, d’où vous pourrez les restaurer pendant un certain temps.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Garder la copie dans le compte</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Garder les copies dans le compte</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Placer la copie dans la corbeille</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Placer les copies dans la corbeille</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Appliquer vos modifications aux exclusions ?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>Les modifications faites dans cette fenêtre n’ont pas encore été appliquées.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Fichier %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Date de modification</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>Impossible d’afficher l’image.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Ne plus partager</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Lien public</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Chargement du lien...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Copier le lien</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>Une erreur s’est produite lors de la création du lien public. Veuillez réessayer </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Impossible de partager le dossier</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Seuls les dossiers situés dans le dossier de synchronisation peuvent être partagés.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>Le dossier que vous avez essayé de partager se trouve dans le dossier partagé « %1 ».</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>Le dossier que vous avez essayé de partager contient déjà le dossier partagé « %1 ».</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Les partages imbriqués ne sont pas possibles</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>Le dossier n’a pas pu être partagé : il n’a pas encore été synchronisé avec le serveur.

Veuillez réessayer plus tard</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>La version %1 est prête à être installée</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installer la mise à jour</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>À jour !</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Mise en pause</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Arrêt en cours</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Intervention requise</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Problème de synchronisation. Afficher les détails...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Problème d’envoi. Afficher les détails...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Aide et assistance</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Mettre à niveau le compte</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Envoi de %1 sur %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Téléchargement de %1 sur %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>Cet ordinateur a été supprimé de votre compte</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 est hors ligne</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>Le service est injoignable. La sauvegarde et la synchronisation reprendront au retour de la connexion.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Le dossier sauvegardé « %1 » requiert votre intervention</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n dossier sauvegardé requiert votre intervention : %1</numerusform>
            <numerusform>%n dossiers sauvegardés requièrent votre intervention : %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Téléchargement d’un dossier</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Téléchargement de %1 dossiers</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Vérification des dossiers sauvegardés</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Mise en pause...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Suspendre</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>Une erreur s’est produite</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>La mise à jour n’a pas pu être appliquée correctement : %1
Veuillez télécharger et installer manuellement la dernière version</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>La synchronisation ne reprendra pas tant que vous n’aurez pas réactivé %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>Erreur de l’application %1</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>La synchronisation s’est arrêtée</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>La synchronisation a rencontré une erreur critique</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 doit être réinitialisé</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>L’application %1 n’est plus compatible avec votre compte %2</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>Vous utilisez une application %1 pour sauvegarder et synchroniser vos fichiers, mais votre compte %2 n’est plus compatible avec cette application

Veuillez télécharger une nouvelle application pour continuer</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Réinitialiser %1 et se connecter avec un autre utilisateur</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Fermer l’application et télécharger la bonne application</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Le client doit être mis à jour</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>Cette version du client a été désactivée. Veuillez la mettre à jour.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Impossible de partager le fichier</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>Le fichier est introuvable sur le serveur</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>Fichier partagé !</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>Le lien vers le fichier partagé a été copié dans le presse-papiers</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Erreur de configuration de la synchronisation.

La configuration ne s’est probablement pas terminée correctement.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>Le fichier d’état du dossier de synchronisation a été laissé tel quel</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Autre chose qu’un fichier se trouve à l’emplacement %1 (un lien, par exemple). %2 n’y touche pas et continue la synchronisation ; supprimez-le pour que %2 puisse de nouveau y conserver son état.</translation>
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
        <translation>Vous devez choisir un autre nom pour le dossier sauvegardé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Essayer ce nom</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>Le nom ne peut pas être vide, « . » ou « .. », ni contenir « / ». Veuillez saisir un autre nom.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Impossible d’ajouter des dossiers à la sauvegarde lorsqu’elle est arrêtée</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>Le dossier est déjà sauvegardé</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>Le nom du dossier ne peut pas être vide, « . » ou « .. », ni contenir « / »</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>Le nom de l’appareil ne peut pas servir de nom de dossier dans le service</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>Le dossier contient un ou plusieurs caractères non valides</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>Le dossier contient un caractère non valide : [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>Le nom du dossier ajouté ne peut pas dépasser 64 caractères</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>Le dossier se trouve dans votre dossier de synchronisation et ne peut pas être ajouté à la sauvegarde. Tous les fichiers et dossiers du dossier de synchronisation sont envoyés automatiquement et synchronisés entre tous vos appareils enregistrés.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>Le chemin entre en conflit avec une sauvegarde existante : %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Impossible de vérifier l’état du serveur avant d’ajouter le dossier à la sauvegarde. Veuillez réessayer plus tard</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>Nous avons essayé d’utiliser le nom « %1 », mais ce nom était déjà pris</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>Le dossier sauvegardé %1 est introuvable ; sa sauvegarde est conservée telle quelle. La sauvegarde reprendra dès que le dossier sera de retour.</translation>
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
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Découvrez la toute nouvelle application %1 pour %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Télécharger &amp;&amp; installer</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Télécharger &amp;&amp; installer</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>le chemin n’est pas dans son dossier</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>un dossier du chemin est un lien</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>l’élément est un lien</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>un dossier du chemin n’est pas un dossier</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>l’élément n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>le fichier a d’autres liens physiques</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>le fichier appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>l’élément a changé pendant sa lecture</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>l’élément n’existe pas</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>le système a refusé</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Délai de l’opération sur le socket dépassé</translation>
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
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Connexion fermée</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Connexion refusée</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Hôte %1 introuvable</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>Échec de la négociation SSL</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Redirection non sécurisée</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Le proxy exige une authentification</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Le proxy a refusé la connexion</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Connexion au proxy refusée</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Trop de redirections</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Opération annulée</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Erreur lors du transfert de %1 – le serveur a répondu : %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Impossible de supprimer le fichier.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Impossible de supprimer le dossier.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Votre compte %1 est plein.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Impossible de télécharger le fichier.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>Il n’y a plus d’espace libre sur l’appareil.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Erreur inconnue %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Téléchargement terminé !</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 fichier ( %2 )</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>To</translation>
    </message>
    <message>
        <source>%1 second(s)</source>
        <translation>%1 seconde(s)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minute(s), %2 seconde(s)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 heure(s) %2 minute(s), %3 seconde(s)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 jour(s), %2 heure(s) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 jour</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 jours</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 heure</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 heures</translation>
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
        <translation>D’une seconde à l’autre</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 seconde</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 secondes</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Impossible d’interrompre la file de téléchargement lorsqu’elle est en pause</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Retirer « %1 » de la sauvegarde ?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>Le dossier reste sur cet ordinateur. Sa sauvegarde s’arrête et il est retiré de votre compte.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Retirer de la sauvegarde</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Ajouter « %1 » à la sauvegarde ?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Tout le contenu du dossier sera envoyé vers votre compte et maintenu à jour.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Ajouter à la sauvegarde</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Dossiers supprimés</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>Les dossiers sauvegardés suivants n’ont pas pu être créés et ont été supprimés :</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Supprimé</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>aucun fichier</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Afficher le rapporteur de plantage</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Ouvrir l’emplacement du journal</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Connexion au serveur...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Compte : %1 | %2 utilisés</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Votre compte est verrouillé</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>Nous ne pouvons pas renouveler votre abonnement et vous ne pouvez plus envoyer de nouveaux fichiers</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Votre carte de paiement pose problème et nous ne pouvons pas renouveler votre abonnement. Votre compte est maintenant verrouillé et vous ne pouvez plus envoyer de nouveaux fichiers.

Mettez à jour vos informations de facturation et enregistrez une nouvelle carte de paiement pour déverrouiller votre compte et poursuivre votre abonnement %1.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Changer de carte de paiement</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Votre abonnement a expiré et vous ne pouvez plus envoyer de nouveaux fichiers</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Votre abonnement a expiré. Votre compte est verrouillé et vous ne pouvez plus envoyer de nouveaux fichiers.

Mettez à niveau votre abonnement et enregistrez une carte de paiement pour déverrouiller votre compte et poursuivre votre abonnement %1.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Enregistrer une carte de paiement</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Votre compte professionnel %1 est plein et vous ne pouvez plus envoyer de nouveaux fichiers</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Votre compte professionnel %1 est plein et vous ne pouvez plus envoyer de nouveaux fichiers. Veuillez contacter l’administrateur de votre compte professionnel %1.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Votre compte est verrouillé pour violation des conditions d’utilisation</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Votre compte est verrouillé pour violation des conditions d’utilisation. Veuillez contacter &lt;a href=&quot;%1&quot;&gt;l’assistance %2&lt;/a&gt; pour en savoir plus et pour déverrouiller votre compte.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>Nous ne pouvons pas renouveler votre abonnement et votre compte est maintenant verrouillé</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>Nous ne pouvons pas renouveler votre abonnement avec la carte de paiement enregistrée et votre compte a été verrouillé.

Pour accéder à vos fichiers et poursuivre votre abonnement %1, mettez à jour vos informations de facturation et enregistrez une nouvelle carte de paiement afin de déverrouiller votre compte.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Votre abonnement a expiré et votre compte est maintenant verrouillé.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Votre abonnement a expiré et votre compte est verrouillé.

Pour accéder à vos fichiers et poursuivre votre abonnement %1, mettez à niveau votre abonnement et enregistrez une carte de paiement afin de déverrouiller votre compte.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Impossible de télécharger le fichier : %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>Impossible de renommer le dossier avec un nom accepté par %1. Le dossier est peut-être ouvert dans un autre programme. Essayez de fermer ce ou ces programmes.</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>Impossible de renommer le fichier avec un nom accepté par %1. Le fichier est peut-être ouvert dans un autre programme. Essayez de fermer ce ou ces programmes.</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Le nom du dossier se termine par une espace</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>Le nom du fichier se termine par une espace</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Caractères ASCII non pris en charge dans le nom du dossier</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Caractères ASCII non pris en charge dans le nom du fichier</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Encodage non pris en charge dans le nom du dossier</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Encodage non pris en charge dans le nom du fichier</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Caractère non valide dans le nom du dossier</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Caractère non valide dans le nom du fichier</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Dossier renommé dans votre compte</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>Fichier renommé dans votre compte</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Son nom contient des caractères que %1 n’accepte pas, et il n’a pas pu être renommé dans votre compte. Renommez-le là-bas pour l’avoir ici.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Son nom contient des caractères que %1 n’accepte pas : il a été renommé « %2 » dans votre compte et se trouve ici sous ce nom.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n fichier ( %1 )</numerusform>
            <numerusform>%n fichiers ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Impossible d’envoyer le fichier.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>contactez l’assistance</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>Le fichier n’a pas pu être supprimé. Il est peut-être ouvert dans un autre programme de votre ordinateur. Si vous fermez ce programme, %1 pourra supprimer le fichier.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>Le dossier n’a pas pu être supprimé. Il contient peut-être un fichier ouvert dans un autre programme de votre ordinateur. Si vous fermez ce programme, %1 pourra supprimer le dossier.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>Le fichier n’a pas pu être envoyé. L’envoi sera réessayé automatiquement. Si le problème persiste, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Votre compte %1 est plein : vous devez mettre à niveau votre abonnement pour continuer à envoyer des fichiers. Rendez-vous dans les %2 pour le mettre à niveau.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>paramètres du compte</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Impossible de télécharger le fichier depuis le serveur. Le téléchargement sera réessayé automatiquement. Si le problème persiste, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Impossible de télécharger le fichier depuis le serveur. Il est peut-être temporairement indisponible ; le téléchargement sera réessayé automatiquement. Si le problème persiste, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Impossible de télécharger le fichier, car votre appareil ou votre disque est plein. Le fichier ne sera pas téléchargé tant que vous n’aurez pas libéré suffisamment d’espace.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 fichier (%1) a été téléchargé dans %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n fichier (%1) a été téléchargé dans %2</numerusform>
            <numerusform>%n fichiers (%1) ont été téléchargés dans %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 et %n autre</numerusform>
            <numerusform>%1 et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 fichier existait déjà : celui qui a été téléchargé se trouve à côté, sous le nom %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 fichier existait déjà : celui qui a été téléchargé se trouve à côté, son nom marqué « (Conflicted) ».</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n fichier existait déjà : celui qui a été téléchargé se trouve à côté, sous le nom %1.</numerusform>
            <numerusform>%n fichiers existaient déjà : ceux qui ont été téléchargés se trouvent à côté, sous les noms %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n fichier existait déjà : celui qui a été téléchargé se trouve à côté, son nom marqué « (Conflicted) ».</numerusform>
            <numerusform>%n fichiers existaient déjà : ceux qui ont été téléchargés se trouvent à côté, leur nom marqué « (Conflicted) ».</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 fichier n’a pas pu être téléchargé.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n fichier n’a pas pu être téléchargé.</numerusform>
            <numerusform>%n fichiers n’ont pas pu être téléchargés.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>Le dossier %1 est illisible : son contenu n’est donc pas sauvegardé.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 dossiers sont illisibles : leur contenu n’est donc pas sauvegardé : %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>Le dossier %1 est maintenant vide ; sa sauvegarde conserve les %2 fichiers qu’il contenait jusqu’à ce que vous choisissiez si la sauvegarde doit suivre le dossier.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>%1 fichiers ont disparu d’un coup du dossier %2 ; sa sauvegarde les conserve jusqu’à ce que vous choisissiez si la sauvegarde doit suivre le dossier.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Les suppressions attendent l’envoi de %1. Le service continue de le refuser ; tant qu’il n’est pas envoyé, rien de ce qui a disparu du dossier %2 ne quitte sa sauvegarde.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Les suppressions attendent l’envoi de %1 et d’un autre fichier. Le service continue de les refuser ; tant qu’ils ne sont pas envoyés, rien de ce qui a disparu du dossier %2 ne quitte sa sauvegarde.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Les suppressions attendent l’envoi de %1 et de %n autre fichier. Le service continue de les refuser ; tant qu’ils ne sont pas envoyés, rien de ce qui a disparu du dossier %2 ne quitte sa sauvegarde.</numerusform>
            <numerusform>Les suppressions attendent l’envoi de %1 et de %n autres fichiers. Le service continue de les refuser ; tant qu’ils ne sont pas envoyés, rien de ce qui a disparu du dossier %2 ne quitte sa sauvegarde.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Compte : %1 | %2 utilisés (compte verrouillé)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Compte : %1 | %2 sur %3 utilisés</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | En pause</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>Impossible de lire le compte pour configurer son dossier de synchronisation.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>Le dossier de synchronisation de votre compte est illisible (%1). Rien n’est modifié, ni d’un côté ni de l’autre, tant qu’il ne peut pas être lu de nouveau.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>Le dossier est illisible</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>En attente : %1 fichiers supprimés ici</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>En attente : %1 fichiers supprimés dans votre compte</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>Le dossier de synchronisation est absent</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Le dossier de synchronisation est introuvable</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>La liste de vos fichiers est trop longue</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 ne peut pas lire ce dossier (%2). Rien de son contenu n’est synchronisé ni supprimé, d’un côté comme de l’autre, tant qu’il ne peut pas être lu de nouveau : vérifiez ses autorisations, ou que le disque sur lequel il se trouve est bien connecté.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 des %2 fichiers de votre dossier de synchronisation ont été supprimés ici, soit l’essentiel de son contenu. %3 ne les a pas supprimés de votre compte : choisissez de les y supprimer aussi, ou de les récupérer ici.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 des %2 fichiers de votre dossier de synchronisation ont été supprimés dans votre compte, soit l’essentiel de son contenu. %3 ne les a pas supprimés ici : choisissez de les supprimer ici aussi (ils iront dans la corbeille), ou de les envoyer de nouveau vers votre compte.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>Le dossier de synchronisation est vide et ne contient pas l’état que %1 y conserve : le disque sur lequel il se trouve n’est peut-être pas connecté. Rien n’est supprimé, ni d’un côté ni de l’autre ; la synchronisation reprendra dès que ses fichiers seront de retour.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>Le dossier de synchronisation n’existe plus. Rien n’est supprimé, ni d’un côté ni de l’autre. Choisissez de nouveau le dossier pour poursuivre la synchronisation.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>La liste des fichiers de votre compte dépasse %1 Mo, plus que ce que cet ordinateur peut traiter. La synchronisation ne compare rien avec elle et ne modifie rien tant qu’elle n’est pas plus petite.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>Le nom de %1 n’est pas en UTF-8 valide : il n’est donc pas sauvegardé. Renommez-le pour le sauvegarder.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 noms ne sont pas en UTF-8 valide : ils ne sont donc pas sauvegardés : %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>Le nom n’est pas en UTF-8 valide</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 ne peut pas synchroniser cet élément : son nom n’est pas un texte UTF-8 valide, que votre compte ne peut pas contenir. Il reste tel quel ici, et rien n’en est envoyé à votre compte. Renommez-le pour le synchroniser.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>le nom est trop long pour cet ordinateur (%1 octets, au plus %2)</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 a démarré en pause</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Lancement de %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Mise à niveau de l’application...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>Cela peut prendre un moment selon la taille de votre sauvegarde</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Maintenance en cours...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>Cela peut prendre longtemps selon la taille de votre sauvegarde</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Confirmation de la sauvegarde...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>La sauvegarde ne reprendra pas tant que vous n’aurez pas %1 réactivé %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Téléchargement de la dernière version de %1. Veuillez patienter...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Choisissez un autre dossier</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 ne peut pas être le dossier de synchronisation : choisissez un dossier qui lui soit propre.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Choisissez le dossier de synchronisation</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>Le dossier de synchronisation est introuvable</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>De nombreux fichiers ont été supprimés</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Rien n’a été supprimé : %1 attend votre réponse.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Fichiers supprimés dans le dossier de synchronisation</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 des %2 fichiers de votre dossier de synchronisation ont été supprimés sur cet ordinateur.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>C’est l’essentiel du contenu du dossier : %1 ne les a donc pas supprimés de votre compte. Faut-il les supprimer aussi de votre compte, ou les récupérer ici depuis votre compte ?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Supprimer du compte</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Récupérer ici</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Fichiers supprimés dans votre compte</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 des %2 fichiers de votre dossier de synchronisation ont été supprimés dans votre compte %3.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>C’est l’essentiel du contenu du dossier : %1 ne les a donc pas supprimés de cet ordinateur. Faut-il les supprimer ici aussi (ils iront dans la corbeille), ou les envoyer de nouveau vers votre compte ?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Supprimer ici</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Renvoyer vers le compte</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>Le dossier de synchronisation %1 est introuvable.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>Il a peut-être été déplacé, renommé ou supprimé. Rien n’a été supprimé dans votre compte %1. Choisissez de nouveau le dossier (ou un nouveau dossier) pour poursuivre la synchronisation : le contenu de votre compte y sera placé, et rien de ce qu’il contient ne sera perdu.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Choisir le dossier...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Décider &amp;plus tard</translation>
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
        <translation>installation automatique dans %d secondes</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 – Nouvelle version</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 version %2 est disponible</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>La nouvelle version est téléchargée et prête à être installée</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Redémarrer %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>La mise à jour vous attend. Cette fenêtre se ferme dans %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>La mise à jour attendra</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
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
        <translation>Erreurs d’envoi</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>Toutes les erreurs d’envoi sont listées ci-dessous. Elles seront réessayées automatiquement, mais vous pouvez aussi relancer un essai avec le bouton « Réessayer »</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Calcul de la somme de contrôle</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Somme de contrôle calculée</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>En attente du calcul de la somme de contrôle</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Préparation</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Envoi en cours</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Modifié pendant l’envoi</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminés</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Dossier sauvegardé vidé</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>%1 fichiers ont disparu du dossier sauvegardé « %2 ».</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Conserver la sauvegarde : les fichiers restent dans votre sauvegarde, d’où vous pourrez les restaurer.
Suivre le dossier : les fichiers sont aussi retirés de votre sauvegarde.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Conserver la sauvegarde</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Suivre le dossier</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Votre compte est verrouillé</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>Cet ordinateur a été supprimé de votre compte</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>La configuration de %1 doit être réinitialisée</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Impossible de charger la configuration de l’assistant de configuration</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Impossible d’établir la communication avec l’assistant de configuration</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Impossible de démarrer l’assistant de configuration</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>L’assistant de configuration a envoyé un message trop volumineux</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>L’assistant de configuration a planté</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Voulez-vous le relancer ?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Relancer la configuration</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Quitter %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>Le dossier %1 n’est pas un chemin absolu.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>Le dossier %1 n’est pas un chemin propre.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>Le nom du dossier contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>Le chemin du dossier est trop long.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>Le dossier %1 ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Connectez-vous d’abord.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>Cela ne fait pas partie de la nouvelle connexion.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>Aucun jeton n’a été créé</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Impossible d’obtenir des données utilisateur valides avec le jeton de session</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Impossible d’obtenir des données utilisateur valides : le jeton de session n’est pas valide</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Erreur lors de l’autorisation</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>Vous vous êtes connecté à un autre compte et %1 n’a pas pu reconfigurer le client. La configuration va recommencer</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Impossible d’enregistrer les données de synchronisation.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>Vous pouvez choisir au maximum %n dossier à sauvegarder.</numerusform>
            <numerusform>Vous pouvez choisir au maximum %n dossiers à sauvegarder.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 n’est pas encore configuré</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 est déconnecté</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>La configuration a été fermée avant d’être terminée. Choisissez Ouvrir dans le menu de %1, ou relancez %1, pour la terminer.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>La sauvegarde et la synchronisation attendent que vous vous reconnectiez. Choisissez Ouvrir dans le menu de %1, ou relancez %1, pour vous connecter.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>Le dossier de synchronisation n’a pas pu être créé dans votre compte : %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Lancer le téléchargement</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>En attente du serveur</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Préparation du téléchargement</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Choisissez où enregistrer votre téléchargement :</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Certains dossiers n’ont pas pu être lus</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Prêt à télécharger !</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Choisissez un dossier où enregistrer le téléchargement</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Impossible de télécharger dans le dossier de synchronisation</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Impossible d’obtenir l’espace disque auprès du système</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>En attente de la base de données...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Lancement du téléchargement</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>Le téléchargement n’a pas pu être préparé</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Traitement... %n fichier, %1 jusqu’ici</numerusform>
            <numerusform>Traitement... %n fichiers, %1 jusqu’ici</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Calcul de l’espace disponible...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>L’emplacement n’existe pas. Impossible de calculer l’espace disponible...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n fichier, %1</numerusform>
            <numerusform>%n fichiers, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Espace disponible à l’emplacement choisi : %1 Go</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Historique des versions</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>Nous conservons les 5 dernières versions de votre fichier.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Aucun aperçu</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Ne plus partager</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Faites glisser des dossiers ici</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>ou cliquez sur « Ajouter un dossier » ci-dessous</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>pour sauvegarder vos fichiers</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Attention : une exclusion empêche la sauvegarde de ce dossier.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Sauvegarde suspendue</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Préparation de l’analyse...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analyse...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Votre compte est verrouillé pour violation des conditions d’utilisation </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Votre compte est verrouillé</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( clic droit pour afficher )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Ajout...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Création sur le serveur...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Analyse en attente...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Prochaine sauvegarde @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Suppression...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>Tout va bien</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Inactif</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>À jour</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>%1 / %n fichier envoyé</numerusform>
            <numerusform>%1 / %n fichiers envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation>
            <numerusform>%n erreur</numerusform>
            <numerusform>%n erreurs</numerusform>
        </translation>
    </message>
    <message>
        <source>Uploaded %1 / %2 files</source>
        <translation>%1 / %2 fichiers envoyés</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Mise en pause...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Reprise...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Mise en pause...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Votre compte est plein</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Gérer les téléchargements...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transferts</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Activer le dossier de synchronisation %1 sur cet ordinateur</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synchroniser %1 sur cet ordinateur</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Emplacement du dossier de synchronisation</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>Afficher les informations détaillées du fichier</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Lancer %1 à l’ouverture de session</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>Au démarrage : </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Reprendre %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Suspendre %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Acheter du stockage</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Mettre à niveau le compte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Partager le fichier</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Copier le lien public</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>La liste de %1 est trop longue</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Télécharger « %1 »</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Ne plus partager le fichier</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>Vous avez choisi de télécharger plusieurs fichiers portant le même nom :

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>Téléchargez-les séparément, dans un dossier où aucun fichier ne porte ce nom</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Impossible d’ajouter le dossier à la sauvegarde</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Votre compte est verrouillé en écriture</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Afficher les erreurs</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Choisissez un dossier à sauvegarder</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Voulez-vous vraiment retirer ce dossier de la sauvegarde ?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Analyser « %1 »</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Exclure des sous-dossiers de « %1 »</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Supprimer « %1 »</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Reprendre la sauvegarde de « %1 »</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Suspendre la sauvegarde de « %1 »</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 a rencontré une erreur en ajoutant le dossier à la sauvegarde</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Erreur lors de l’enregistrement des planifications</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Voulez-vous vraiment réinitialiser %1 ?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Vérification des paramètres du proxy...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Impossible de se connecter au proxy</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Veuillez vérifier les paramètres du proxy et réessayer</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Paramètres du proxy vérifiés</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>Le client a pu joindre le serveur avec ces paramètres de proxy</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Emplacement non valide</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>Le dossier de synchronisation ne peut pas se trouver dans un dossier sauvegardé</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Dossier de synchronisation non valide</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>Le dossier de synchronisation ne peut pas se trouver dans le dossier d’installation</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Choisissez où placer le dossier de synchronisation</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Impossible d’effectuer l’action</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>Le dossier de synchronisation doit se trouver sur un disque interne</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Impossible de déplacer le dossier de synchronisation</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n fichier n’a pas pu être envoyé.

Mettez à niveau votre compte pour terminer la sauvegarde.</numerusform>
            <numerusform>%n fichiers n’ont pas pu être envoyés.

Mettez à niveau votre compte pour terminer la sauvegarde.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Télécharger le fichier ou dossier sélectionné</numerusform>
            <numerusform>Télécharger les %n fichiers et dossiers sélectionnés</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Lancer le téléchargement</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Envois</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Paramètres généraux</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Langue :</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Fichiers cachés :</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Inclure les fichiers et dossiers cachés</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Afficher le débit en :</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres paramètres</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Journal :</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Ouvrir l’emplacement du journal</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Réinitialiser la configuration :</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Dissocier le compte</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envois</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Faites glisser le curseur pour limiter la bande passante d’envoi :</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Nombre maximal d’envois simultanés</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Faites glisser le curseur pour limiter la bande passante de téléchargement :</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Nombre maximal de téléchargements simultanés</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bande passante</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Sauvegarde planifiée</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Lancer la sauvegarde :</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>En semaine</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Le week-end</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Début (hh:mm) :</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Planification</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Paramètres du proxy</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Utiliser les paramètres de proxy automatiques (recommandé)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Ne pas utiliser de proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Définir le proxy manuellement</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Nom d’hôte :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Utiliser une authentification pour ce proxy</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d’utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Hors ligne</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>Le service est injoignable</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Vérifiez votre connexion, puis rouvrez le dossier.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>Ce dossier n’est plus dans votre compte</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>Il a peut-être été déplacé ou supprimé. La liste montre le compte tel qu’il est maintenant.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>Impossible d’afficher le contenu du dossier</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>Le service a répondu par une erreur (%1). Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Rien dans votre compte ne correspond à « %1 ».</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>Impossible de modifier le lien du fichier</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Les fichiers déjà envoyés depuis ce dossier seront placés dans la corbeille sur nos serveurs. Vous pourrez les supprimer définitivement en vous connectant à %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
Tous les paramètres locaux et les dossiers sauvegardés seront supprimés. 

Si vous voulez continuer à utiliser %1 après la réinitialisation, vous devrez ajouter à nouveau vos dossiers à sauvegarder.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>%1 fichier sur %n envoyé (%2 sur %3)</numerusform>
            <numerusform>%1 fichiers sur %n envoyés (%2 sur %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>%1 fichier sur %n téléchargé (%2 sur %3)</numerusform>
            <numerusform>%1 fichiers sur %n téléchargés (%2 sur %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>M’avertir à la fin d’un transfert</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Sauvegarde automatique en continu (par défaut)</translation>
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
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Partagé</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (dans %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Dossier partagé</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 sauvegardé(s)</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 envoyé(s) depuis votre dossier de synchronisation</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 ajouté(s) à votre dossier de synchronisation</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 supprimé(s) de votre compte</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 supprimé(s) de votre dossier de synchronisation</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 a rejoint le dossier partagé « %2 »</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 a quitté le dossier partagé « %2 »</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>Le dossier « %1 » n’est plus partagé</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 vous a invité dans le dossier partagé « %2 »</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>Vous avez rejoint le dossier partagé « %1 »</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>Vous avez quitté le dossier partagé « %1 »</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 fichier (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n fichier (%1)</numerusform>
            <numerusform>%n fichiers (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Erreur de recherche...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Détails de l’erreur</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin :</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problème :</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Erreurs de synchronisation</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 a détecté les problèmes de synchronisation suivants</translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Naviguer</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Dernier envoi</translation>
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
        <translation>Créé</translation>
    </message>
</context>
</TS>
