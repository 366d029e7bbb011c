<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
    <name>QObject</name>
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
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Bienvenue dans %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>SUIVANT</translation>
    </message>
    <message>
        <source>START</source>
        <translation>DÉMARRER</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>SE CONNECTER</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Ajouter des dossiers à sauvegarder</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synchroniser votre ordinateur</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Autoriser à nouveau votre ordinateur</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>Un navigateur va s’ouvrir pour la connexion</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Vous n’arrivez pas à vous connecter ? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Se connecter avec un navigateur web</translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Sauvegardez et synchronisez votre ordinateur avec
%1 et entre vos appareils.</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Accédez au dossier de synchronisation %1 depuis votre ordinateur.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Les fichiers ajoutés et les modifications faites dans ces dossiers
sont reproduits en continu sur %1.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>Cet appareil n’a pas de session valide.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Synchroniser les fichiers de %1
 avec un dossier de votre ordinateur</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Choisissez les dossiers à sauvegarder
de votre ordinateur vers %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>Autorisez à nouveau cet appareil</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Activer le dossier de synchronisation %1 sur cet ordinateur ?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Emplacement du dossier de synchronisation</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Choisissez les dossiers à sauvegarder en continu sur %1 :</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>Vous pourrez ajouter d’autres dossiers plus tard</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>Vous pourrez modifier les paramètres de synchronisation plus tard</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Dossier de synchronisation</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>COMMENCER</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>COMPRIS</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Synchroniser %1 sur cet ordinateur</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Choisissez un nom d’appareil</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Configuration automatique terminée !</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>Au prochain lancement, l’application commencera la sauvegarde et la synchronisation</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Lancer l’application</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Impossible de démarrer le serveur local</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>En attente de la connexion dans le navigateur</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Impossible d’ouvrir un navigateur web pour la connexion</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Configuration de la session</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Votre compte est verrouillé. Vous pouvez le déverrouiller en mettant à jour votre carte bancaire</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Mettre à jour la carte bancaire</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Le nom de l’appareil n’est pas valide. Il doit compter entre 4 et 64 caractères et ne pas contenir les caractères suivants : %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Connexion de l’appareil et ajout des dossiers...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Votre abonnement ne permet pas d’appareils supplémentaires. Vous pouvez &lt;a href=&quot;#&quot;&gt;mettre à niveau&lt;/a&gt; votre abonnement pour disposer d’appareils illimités.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Ajout des dossiers à la sauvegarde</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Choisir le dossier de synchronisation %1</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Emplacement de synchronisation non valide. Il doit se trouver sur un disque interne</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synchronisation de la configuration avec %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Emplacement du dossier de synchronisation non valide. Il doit se trouver sur un disque interne.</translation>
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
        <source>Installation Code</source>
        <translation>Code d’installation</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Saisissez le code d’installation</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>code non valide</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>veuillez saisir un code au bon format</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Configuration automatique...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Confirmer l’installation automatique</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>Vous êtes sur le point de vous connecter
Utilisateur : %1
E-mail : %2
Continuer ?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Erreur inconnue : %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Redirection vers %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Redirection vers %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>Si votre navigateur ne s’y rend pas automatiquement d’ici quelques secondes, cliquez %1 pour continuer manuellement.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>ici</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Connexion réussie</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>Vous pouvez maintenant fermer cette fenêtre et revenir à l’application</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Connexion non terminée</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 Vous pouvez maintenant fermer cette fenêtre et revenir à l’application</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Rappel non valide</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>Cette page ne correspond pas à la connexion en cours.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 – calcul de la taille</translation>
    </message>
</context>
</TS>
