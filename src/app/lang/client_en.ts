<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation>Your account has been locked.</translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation>Update your payment information to unlock it.</translation>
    </message>
    <message>
        <source>Update information</source>
        <translation>Update information</translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation>Close %1</translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation>Reset client</translation>
    </message>
</context>
<context>
    <name>BackupSetup</name>
    <message>
        <source>These folders do not exist: %1</source>
        <translation>These folders do not exist: %1</translation>
    </message>
    <message>
        <source>These folder names cannot be used: %1</source>
        <translation>These folder names cannot be used: %1</translation>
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
        <translation>Send application logs</translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation>%1 has detected a crash. Do you want to send a crash report to the developers?</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation>Send application logs and debug information to %1

Press &apos;%2&apos; to send</translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>All done</translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation>The device has been deleted on the server.

In order to continue operation the application configuration needs to be reset.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation>Confirming</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation>Authentication error</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filename</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>DownloadQueueModel</name>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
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
        <translation>Download queues</translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation>Below is a list of all the downloads you have started.</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation>Invalid checksum</translation>
    </message>
    <message>
        <source>The image cannot be read</source>
        <translation>The image cannot be read</translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation>Error patching client</translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation>Retrying...</translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation>
            <numerusform>Retrying in %n second</numerusform>
            <numerusform>Retrying in %n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation>
            <numerusform>%n file from %1</numerusform>
            <numerusform>%n files from %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation>
            <numerusform>%n folder, %1 from %2</numerusform>
            <numerusform>%n folders, %1 from %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation>%1 - Exclusions</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Up one level</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Apply Changes</translation>
    </message>
    <message>
        <source>Exclude &quot;%1&quot; from the backup?</source>
        <translation>Exclude &quot;%1&quot; from the backup?</translation>
    </message>
    <message numerus="yes">
        <source>Exclude %n items from the backup?</source>
        <translation>
            <numerusform>Exclude %n item from the backup?</numerusform>
            <numerusform>Exclude %n items from the backup?</numerusform>
        </translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</source>
        <translation>What is excluded is no longer backed up. Its copy in your account can stay there as it is now, or go to the Trash of your account, where you can restore it for a while.</translation>
    </message>
    <message>
        <source>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</source>
        <translation>What is excluded is no longer backed up. Their copies in your account can stay there as they are now, or go to the Trash of your account, where you can restore them for a while.</translation>
    </message>
    <message>
        <source>Keep Copy in Account</source>
        <translation>Keep Copy in Account</translation>
    </message>
    <message>
        <source>Keep Copies in Account</source>
        <translation>Keep Copies in Account</translation>
    </message>
    <message>
        <source>Move Copy to Trash</source>
        <translation>Move Copy to Trash</translation>
    </message>
    <message>
        <source>Move Copies to Trash</source>
        <translation>Move Copies to Trash</translation>
    </message>
    <message>
        <source>Apply your changes to the exclusions?</source>
        <translation>Apply your changes to the exclusions?</translation>
    </message>
    <message>
        <source>The changes you made in this window have not been applied yet.</source>
        <translation>The changes you made in this window have not been applied yet.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 File</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Date Modified</translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation>Exit fullscreen</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>Next image</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Previous image</translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation>The image cannot be shown.</translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation>Unshare</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation>Public url</translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation>Loading url...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation>Copy url</translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation>An error occurred when attempting to create a public url. Please try again </translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation>Unable to share folder</translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation>Only folders inside the sync folder can be shared.</translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation>Nested sharing is not possible</translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation>Version %1 is ready to install</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Install update</translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation>Up to date!</translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation>Up to date</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pausing</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation>Needs attention</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation>Synchronization problem. Show details...</translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation>Upload problem. Show details...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation>Help and support</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Upgrade account</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation>Uploading %1 of %2</translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation>Downloading %1 of %2</translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation>This computer was deleted from your account</translation>
    </message>
    <message>
        <source>%1 is offline</source>
        <translation>%1 is offline</translation>
    </message>
    <message>
        <source>The service cannot be reached. Backup and synchronization continue when the connection is back.</source>
        <translation>The service cannot be reached. Backup and synchronization continue when the connection is back.</translation>
    </message>
    <message>
        <source>Backup folder &quot;%1&quot; needs attention</source>
        <translation>Backup folder &quot;%1&quot; needs attention</translation>
    </message>
    <message numerus="yes">
        <source>%n backup folders need attention: %1</source>
        <translation>
            <numerusform>%n backup folder needs attention: %1</numerusform>
            <numerusform>%n backup folders need attention: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading 1 folder</source>
        <translation>Downloading 1 folder</translation>
    </message>
    <message>
        <source>Downloading %1 folders</source>
        <translation>Downloading %1 folders</translation>
    </message>
    <message>
        <source>Synchronizing</source>
        <translation>Synchronizing</translation>
    </message>
    <message>
        <source>Checking backup folders</source>
        <translation>Checking backup folders</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausing...</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation>Synchronization will not continue until you resume %1</translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation>%1 application error</translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation>Sync has stopped</translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation>Sync has encountered a critical error</translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation>%1 needs to be reset</translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation>The %1 app is no longer compatible with your %2 account</translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation>Reset %1 and log in with a different user</translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation>Close application and download correct app</translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation>Client requires update</translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation>This client version has been disabled. Please update.</translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation>Unable to share file</translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation>The file could not be found on the server</translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation>File shared!</translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation>The link to the shared file was copied to your clipboard</translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation>Sync configuration error.

Setup was probably not completed successfully.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s state file was left as it is</source>
        <translation>The sync folder&apos;s state file was left as it is</translation>
    </message>
    <message>
        <source>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</source>
        <translation>Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps synchronizing; remove it to let %2 keep its state there again.</translation>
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
        <translation>You need to choose another name for the backup folder</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Try name</source>
        <translation>Try name</translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation>Cannot add folders to backup when stopped</translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation>The folder is already added to backup</translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation>The device name cannot be used as a folder on the service</translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation>The folder contains one or more invalid characters</translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation>The folder contains an invalid character: [%1]</translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation>The name of the folder added cannot be longer than 64 characters</translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation>The path is in conflict with an existing backup : %1 %2</translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation>Unable to check server state prior to adding folder to backup. Please try again later</translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation>The name we attempted to use was &apos;%1&apos;, but this name was already taken</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</source>
        <translation>The backup folder %1 cannot be found; its backup is kept as it was. Backup goes on once the folder is back.</translation>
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
        <translation>Update available</translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation>Get the all new %1 app for %2</translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation>Download &amp;&amp; install</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation>Download &amp;&amp; Install</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>the path is not inside its folder</source>
        <translation>the path is not inside its folder</translation>
    </message>
    <message>
        <source>a folder on the way is a link</source>
        <translation>a folder on the way is a link</translation>
    </message>
    <message>
        <source>the item is a link</source>
        <translation>the item is a link</translation>
    </message>
    <message>
        <source>a folder on the way is not a folder</source>
        <translation>a folder on the way is not a folder</translation>
    </message>
    <message>
        <source>the item is not a regular file</source>
        <translation>the item is not a regular file</translation>
    </message>
    <message>
        <source>the file has other hard links</source>
        <translation>the file has other hard links</translation>
    </message>
    <message>
        <source>the file belongs to another user</source>
        <translation>the file belongs to another user</translation>
    </message>
    <message>
        <source>the item changed while it was being read</source>
        <translation>the item changed while it was being read</translation>
    </message>
    <message>
        <source>the item does not exist</source>
        <translation>the item does not exist</translation>
    </message>
    <message>
        <source>the system refused</source>
        <translation>the system refused</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Socket operation timed out</source>
        <translation>Socket operation timed out</translation>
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
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation>Connection closed</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation>Host %1 not found</translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation>SSL handshake failed</translation>
    </message>
    <message>
        <source>Insecure redirect</source>
        <translation>Insecure redirect</translation>
    </message>
    <message>
        <source>Proxy requires authentication</source>
        <translation>Proxy requires authentication</translation>
    </message>
    <message>
        <source>Proxy denied connection</source>
        <translation>Proxy denied connection</translation>
    </message>
    <message>
        <source>Proxy connection refused</source>
        <translation>Proxy connection refused</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Too many redirects</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operation canceled</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation>Error transferring %1 - server replied: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation>Failed to delete file.</translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation>Failed to delete folder.</translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation>Your %1 account is full.</translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation>Failed to download file.</translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation>There is no free space on the device.</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Unknown error %1</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Download completed!</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation>1 file ( %2 )</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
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
        <translation>%1 second(s)</translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation>%1 minute(s), %2 second(s)</translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation>%1 hour(s) %2 minute(s), %3 second(s)</translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation>%1 day(s), %2 hour(s) </translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation> %1 day</translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation> %1 days</translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation> %1 hour</translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation> %1 hours</translation>
    </message>
    <message>
        <source> %1 min</source>
        <translation> %1 min</translation>
    </message>
    <message>
        <source> %1 mins</source>
        <translation> %1 mins</translation>
    </message>
    <message>
        <source>Any second now</source>
        <translation>Any second now</translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation> %1 second</translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation> %1 seconds</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation>Cannot abort download queue when paused</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation>Copyright %1</translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation>Terms of use</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation>Remove &quot;%1&quot; from your backup?</translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation>The folder stays on this computer. Its backup stops and is removed from your account.</translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation>Remove from backup</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation>Add &quot;%1&quot; to your backup?</translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation>Everything in the folder will be uploaded to your account and kept up to date.</translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation>Add to backup</translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation>Deleted mountpoints</translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation>The following mountpoints could not be created and were deleted:</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>no files</translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation>Show crash reporter</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Open logfile location</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Connecting to server...</translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation>Account: %1 | %2 used</translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Your account is locked</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation>We’re unable to renew your subscription and you’re no longer able to upload new files</translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation>Change payment card</translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation>Your subscription has expired and you&apos;re no longer able to upload new files</translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation>Register payment card</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation>Your %1 business account is full and you are no longer able to upload new files</translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation>Your account is locked due to violation of terms and conditions</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation>We’re unable to renew your subscription and your account is now locked</translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation>Your subscription is expired and your account is now locked.</translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation>Failed to download file: %1</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation>Folder name contains trailing whitespace</translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation>File name contains trailing whitespace</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation>Unsupported ASCII characters in folder name</translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation>Unsupported ASCII characters in file name</translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation>Unsupported encoding in folder name</translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation>Unsupported encoding in file name</translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation>Invalid character in folder name</translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation>Invalid character in file name</translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation>Folder renamed in your account</translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation>File renamed in your account</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation>
            <numerusform>%n file ( %1 )</numerusform>
            <numerusform>%n files ( %1 )</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to upload file.</source>
        <translation>Failed to upload file.</translation>
    </message>
    <message>
        <source>contact support</source>
        <translation>contact support</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</source>
        <translation>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file.</translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</source>
        <translation>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that is open in a different program running on your computer. If you close the program %1 should be able to delete the folder.</translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</source>
        <translation>The file couldn&apos;t be uploaded. The upload will be retried automatically. If the problem persists, %1.</translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</source>
        <translation>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your %2 to upgrade.</translation>
    </message>
    <message>
        <source>account settings</source>
        <translation>account settings</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</source>
        <translation>Failed to download the file from the server. The download will be retried automatically. If the problem persists, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</source>
        <translation>Failed to download the file from the server. It&apos;s possible that the file is temporarily unavailable, and the download will be retried automatically. If the problem persists, %1.</translation>
    </message>
    <message>
        <source>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation>Failed to download the file because your device or hard drive is full. The file will not be downloaded until you free up enough space for the file.</translation>
    </message>
    <message>
        <source>1 file (%1) was downloaded to %2</source>
        <translation>1 file (%1) was downloaded to %2</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1) were downloaded to %2</source>
        <translation>
            <numerusform>%n file (%1) was downloaded to %2</numerusform>
            <numerusform>%n files (%1) were downloaded to %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, as %1.</source>
        <translation>1 file was already there: the downloaded one is beside it, as %1.</translation>
    </message>
    <message>
        <source>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</source>
        <translation>1 file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, as %1.</source>
        <translation>
            <numerusform>%n file was already there: the downloaded one is beside it, as %1.</numerusform>
            <numerusform>%n files were already there: the downloaded ones are beside them, as %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</source>
        <translation>
            <numerusform>%n file was already there: the downloaded one is beside it, its name marked &quot;(Conflicted)&quot;.</numerusform>
            <numerusform>%n files were already there: the downloaded ones are beside them, their names marked &quot;(Conflicted)&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 file could not be downloaded.</source>
        <translation>1 file could not be downloaded.</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be downloaded.</source>
        <translation>
            <numerusform>%n file could not be downloaded.</numerusform>
            <numerusform>%n files could not be downloaded.</numerusform>
        </translation>
    </message>
    <message>
        <source>The folder %1 cannot be read, so what it holds is not backed up.</source>
        <translation>The folder %1 cannot be read, so what it holds is not backed up.</translation>
    </message>
    <message>
        <source>%1 folders cannot be read, so what they hold is not backed up: %2</source>
        <translation>%1 folders cannot be read, so what they hold is not backed up: %2</translation>
    </message>
    <message>
        <source>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</source>
        <translation>The folder %1 is empty now; its backup keeps the %2 files it had until you choose whether the backup follows the folder.</translation>
    </message>
    <message>
        <source>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</source>
        <translation>%1 files are gone from the folder %2 at once; its backup keeps them until you choose whether the backup follows the folder.</translation>
    </message>
    <message>
        <source>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, nothing gone from the folder %2 leaves its backup.</translation>
    </message>
    <message>
        <source>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</translation>
    </message>
    <message numerus="yes">
        <source>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</source>
        <translation>
            <numerusform>Removals wait until %1 and %n other file are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</numerusform>
            <numerusform>Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; until they are up, nothing gone from the folder %2 leaves its backup.</numerusform>
        </translation>
    </message>
    <message>
        <source>Account: %1 | %2 used (account locked)</source>
        <translation>Account: %1 | %2 used (account locked)</translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used</source>
        <translation>Account: %1 | %2 of %3 used</translation>
    </message>
    <message>
        <source>%1 | Paused</source>
        <translation>%1 | Paused</translation>
    </message>
    <message>
        <source>The account could not be read to set up its sync folder.</source>
        <translation>The account could not be read to set up its sync folder.</translation>
    </message>
    <message>
        <source>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</source>
        <translation>The sync folder on your account cannot be read (%1). Nothing is changed on either side until it can be read again.</translation>
    </message>
    <message>
        <source>The folder cannot be read</source>
        <translation>The folder cannot be read</translation>
    </message>
    <message>
        <source>Held: %1 files deleted here</source>
        <translation>Held: %1 files deleted here</translation>
    </message>
    <message>
        <source>Held: %1 files deleted in your account</source>
        <translation>Held: %1 files deleted in your account</translation>
    </message>
    <message>
        <source>The sync folder is not there</source>
        <translation>The sync folder is not there</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>The sync folder is missing</translation>
    </message>
    <message>
        <source>The list of your files is too large</source>
        <translation>The list of your files is too large</translation>
    </message>
    <message>
        <source>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</source>
        <translation>%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is deleted on either side, until it can be read again: check its permissions, or whether the disk it is on is connected.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</source>
        <translation>%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has not deleted them in your account: choose whether to delete them there too, or to bring them back here.</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</source>
        <translation>%1 of the %2 files of your sync folder were deleted in your account, most of what it held. %3 has not deleted them here: choose whether to delete them here too (they go to the Trash), or to send them to your account again.</translation>
    </message>
    <message>
        <source>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</source>
        <translation>The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on may not be connected. Nothing is deleted on either side; sync goes on once its files are back.</translation>
    </message>
    <message>
        <source>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</source>
        <translation>The sync folder no longer exists. Nothing is deleted on either side. Choose the folder again to go on synchronizing.</translation>
    </message>
    <message>
        <source>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</source>
        <translation>The list of the files in your account is larger than %1 MB, more than this computer can take in. Sync compares nothing with it, and changes nothing, until it is smaller.</translation>
    </message>
    <message>
        <source>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</source>
        <translation>The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.</translation>
    </message>
    <message>
        <source>%1 names are not valid UTF-8, so they are not backed up: %2</source>
        <translation>%1 names are not valid UTF-8, so they are not backed up: %2</translation>
    </message>
    <message>
        <source>The name is not valid UTF-8</source>
        <translation>The name is not valid UTF-8</translation>
    </message>
    <message>
        <source>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</source>
        <translation>%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to synchronize it.</translation>
    </message>
    <message>
        <source>the name is too long for this computer (%1 bytes, at most %2)</source>
        <translation>the name is too long for this computer (%1 bytes, at most %2)</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation>%1 was started in paused mode</translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation>Launching %1</translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation>Upgrading application...</translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation>This may take some time depending on the size of your backup</translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation>Performing maintenance...</translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation>This may take a long time depending on the size of your backup</translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation>Confirming backup...</translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation>Backup will not continue until you %1 resume %2</translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation>Downloading the latest version of %1. Please wait...</translation>
    </message>
</context>
<context>
    <name>SyncQuestionDialog</name>
    <message>
        <source>Choose another folder</source>
        <translation>Choose another folder</translation>
    </message>
    <message>
        <source>%1 cannot be the sync folder: choose a folder of its own.</source>
        <translation>%1 cannot be the sync folder: choose a folder of its own.</translation>
    </message>
    <message>
        <source>Choose the sync folder</source>
        <translation>Choose the sync folder</translation>
    </message>
    <message>
        <source>The sync folder is missing</source>
        <translation>The sync folder is missing</translation>
    </message>
    <message>
        <source>Many files were deleted</source>
        <translation>Many files were deleted</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1 waits for your answer.</source>
        <translation>Nothing was deleted: %1 waits for your answer.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Files deleted in the sync folder</source>
        <translation>Files deleted in the sync folder</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted on this computer.</source>
        <translation>%1 of the %2 files of your sync folder were deleted on this computer.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</source>
        <translation>That is most of what the folder held, so %1 has not deleted them in your account. Delete them in your account too, or bring them back here from your account?</translation>
    </message>
    <message>
        <source>&amp;Delete them in the account</source>
        <translation>&amp;Delete them in the account</translation>
    </message>
    <message>
        <source>&amp;Bring them back here</source>
        <translation>&amp;Bring them back here</translation>
    </message>
    <message>
        <source>Files deleted in your account</source>
        <translation>Files deleted in your account</translation>
    </message>
    <message>
        <source>%1 of the %2 files of your sync folder were deleted in your %3 account.</source>
        <translation>%1 of the %2 files of your sync folder were deleted in your %3 account.</translation>
    </message>
    <message>
        <source>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</source>
        <translation>That is most of what the folder held, so %1 has not deleted them on this computer. Delete them here too (they go to the Trash), or send them to your account again?</translation>
    </message>
    <message>
        <source>&amp;Delete them here</source>
        <translation>&amp;Delete them here</translation>
    </message>
    <message>
        <source>&amp;Send them to the account again</source>
        <translation>&amp;Send them to the account again</translation>
    </message>
    <message>
        <source>The sync folder %1 is missing.</source>
        <translation>The sync folder %1 is missing.</translation>
    </message>
    <message>
        <source>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</source>
        <translation>It may have been moved, renamed or deleted. Nothing has been deleted in your %1 account. Choose the folder again (or a new one) to go on synchronizing: what your account holds is brought into it, and nothing in it is lost.</translation>
    </message>
    <message>
        <source>&amp;Choose the folder...</source>
        <translation>&amp;Choose the folder...</translation>
    </message>
    <message>
        <source>Decide &amp;later</source>
        <translation>Decide &amp;later</translation>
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
        <translation>will install automatically in %d seconds</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation>%1 - New version</translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation>%1 version %2 is available</translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation>The new version is downloaded and ready to install</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Release notes</translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation>Restart %1</translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation>The update waits for you. This closes in %1</translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation>The update waits until later</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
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
        <translation>Upload errors</translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by pressing the &apos;retry&apos; button</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation>Checksumming</translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation>Checksummed</translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation>Waiting to checksum</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Prepared</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Uploaded</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation>Changed during upload</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Filename</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>WindowManager</name>
    <message>
        <source>Backup folder emptied</source>
        <translation>Backup folder emptied</translation>
    </message>
    <message>
        <source>%1 files are gone from the backup folder &quot;%2&quot;.</source>
        <translation>%1 files are gone from the backup folder &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</source>
        <translation>Keep the backup: the files stay in your backup, where you can restore them.
Let it follow: the files are removed from your backup as well.</translation>
    </message>
    <message>
        <source>Keep the backup</source>
        <translation>Keep the backup</translation>
    </message>
    <message>
        <source>Let it follow</source>
        <translation>Let it follow</translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation>Your account is locked</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation>This computer has been deleted from your account</translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation>The configuration of %1 must be reset</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation>Unable to load config for setup wizard</translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation>Unable to launch ipc server for setup wizard</translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation>Unable to start the setup wizard</translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation>The setup wizard sent a message that is too large</translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation>The setup wizard crashed</translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation>Do you want to restart it?</translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation>Restart setup</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Quit %1</translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation>The folder %1 is not an absolute path.</translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation>The folder %1 is not a clean path.</translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation>The folder name holds a control character.</translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation>The folder path is too long.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation>The folder %1 cannot be used.</translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation>Sign in first.</translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation>This is not part of signing in again.</translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation>No token was created</translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation>Could not get valid userdata from session token</translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation>Could not get valid userdata from invalid session token</translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation>Error during authorization</translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation>Unable to persist syncdata.</translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation>
            <numerusform>At most %n backup folder can be chosen.</numerusform>
            <numerusform>At most %n backup folders can be chosen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not set up yet</source>
        <translation>%1 is not set up yet</translation>
    </message>
    <message>
        <source>%1 is signed out</source>
        <translation>%1 is signed out</translation>
    </message>
    <message>
        <source>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</source>
        <translation>Setup was closed before it was finished. Choose Open in the %1 menu, or start %1 again, to finish it.</translation>
    </message>
    <message>
        <source>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</source>
        <translation>Backup and sync wait until you sign in again. Choose Open in the %1 menu, or start %1 again, to sign in.</translation>
    </message>
    <message>
        <source>The sync folder could not be made on your account: %1</source>
        <translation>The sync folder could not be made on your account: %1</translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Start download</translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation>Waiting for server</translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation>Preparing download</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation>Choose where to save your download:</translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation>Some folders could not be read</translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation>Ready to download!</translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation>Choose a folder to save the download in</translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation>Cannot download into sync folder</translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation>Error getting disk space from system</translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation>Waiting for database...</translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation>Starting download</translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation>The download could not be prepared</translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation>
            <numerusform>Processing... %n file, %1 so far</numerusform>
            <numerusform>Processing... %n files, %1 so far</numerusform>
        </translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation>Calculating available space...</translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation>The location does not exist. Cannot calculate available space...</translation>
    </message>
    <message numerus="yes">
        <source>%n files, %1</source>
        <translation>
            <numerusform>%n file, %1</numerusform>
            <numerusform>%n files, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Space available at the chosen location: %1 GB</source>
        <translation>Space available at the chosen location: %1 GB</translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation>Next image</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>Previous image</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Version History</source>
        <translation>Version History</translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation>We keep the 5 latest versions of your file.</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>No preview</translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation>Unshare</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation>Drag folders into this area</translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation>or click &quot;Add Folder&quot; below</translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation>to back up your files</translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation>Warning: An exclusion is blocking backup of this folder.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation>Suspended backup</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Preparing to scan...</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Scanning...</translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation>Your account is locked due to violation of terms and conditions </translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation>Your account is locked</translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation>( rightclick to view )</translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation>Adding...</translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation>Creating on server...</translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation>Scan queued...</translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation>Next backup @ %1 :: %2</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Stopping...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Deleting...</translation>
    </message>
    <message>
        <source>All is good</source>
        <translation>All is good</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Up to date</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation>
            <numerusform>Uploaded %1 / %n file</numerusform>
            <numerusform>Uploaded %1 / %n files</numerusform>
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
        <translation>Uploaded %1 / %2 files</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausing...</translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation>Resuming...</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>Pausing...</translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation>Your account is full</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation>Manage downloads...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Run for</source>
        <translation>Run for</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation>Enable the %1 Sync folder on this computer</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Sync %1 to this computer</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Location of the sync folder</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation>View detailed file information</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation>Launch %1 at startup</translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation>At startup: </translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation>Resume %1...</translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation>Pause %1...</translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation>Buy more storage</translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation>Upgrade account</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Share file</source>
        <translation>Share file</translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation>Copy public url</translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation>The listing of %1 is too large</translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation>Download &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation>Unshare file</translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation>You have chosen to download several files with the same name:

%1
</translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation>You will have to download these separately and to a folder where no file with such a name exists</translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation>Cannot add folder to backup</translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation>Your account has been write locked</translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation>Show errors</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Choose a folder to backup</translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation>Do you really want to remove this folder from backup?</translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation>Scan &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation>Exclude subfolders in &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>Delete &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation>Resume backup of &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation>Suspend backup of &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation>%1 encountered an error while trying to add the folder to backup</translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation>Error setting schedules</translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation>Do you really want to reset %1?</translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation>Verifying proxy settings...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation>Could not connect to proxy</translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation>Please check your proxy settings and try again</translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation>Proxy settings verified</translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation>The client was able to reach the server using these proxy settings</translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation>Invalid location</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation>The sync folder cannot be placed within a backup folder</translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation>Invalid sync folder</translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation>The sync folder cannot be placed in the installation directory</translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation>Choose where to put the synchronization folder</translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation>Unable to perform action</translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation>The sync folder must be on an internal drive</translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation>Unable to move the sync folder</translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation>
            <numerusform>%n file could not be uploaded.

Upgrade your account to complete backup.</numerusform>
            <numerusform>%n files could not be uploaded.

Upgrade your account to complete backup.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation>
            <numerusform>Download the %n file or folder you have selected</numerusform>
            <numerusform>Download the %n files and/or folders you have selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclude</translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation>Start Download</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation>Hidden files:</translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation>Include hidden files and folders</translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation>Describe transfer rate using:</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other settings</translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation>Logfile:</translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation>Open logfile location</translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation>Reset configuration:</translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation>Unlink account</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation>Change the upload bandwidth limit by dragging the slider:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation>Maximum number of concurrent uploads</translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation>Change the download bandwidth limit by dragging the slider:</translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation>Maximum number of concurrent downloads</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation>Scheduled backup</translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation>Run Backup:</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Everyday</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation>Weekends</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation>Start (hh:mm):</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>(hh:mm)</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxy Settings</translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation>Use automatic proxy settings (Recommended)</translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation>Don&apos;t use any proxy</translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation>Manually set proxy settings</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Hostname:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation>Use authentication for this proxy</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Username:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>%1 | Offline</source>
        <translation>%1 | Offline</translation>
    </message>
    <message>
        <source>The service cannot be reached</source>
        <translation>The service cannot be reached</translation>
    </message>
    <message>
        <source>Check your connection, then open the folder again.</source>
        <translation>Check your connection, then open the folder again.</translation>
    </message>
    <message>
        <source>This folder is no longer in your account</source>
        <translation>This folder is no longer in your account</translation>
    </message>
    <message>
        <source>It may have been moved or deleted. The list shows the account as it is now.</source>
        <translation>It may have been moved or deleted. The list shows the account as it is now.</translation>
    </message>
    <message>
        <source>The folder could not be listed</source>
        <translation>The folder could not be listed</translation>
    </message>
    <message>
        <source>The service answered with an error (%1). Try again in a moment.</source>
        <translation>The service answered with an error (%1). Try again in a moment.</translation>
    </message>
    <message>
        <source>Nothing in your account matches &quot;%1&quot;.</source>
        <translation>Nothing in your account matches &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The file&apos;s link could not be changed</source>
        <translation>The file&apos;s link could not be changed</translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</source>
        <translation>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanently delete them by logging on to %1</translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</source>
        <translation>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to add your backup folders again.</translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Uploaded %1 of %n file (%2 of %3)</numerusform>
            <numerusform>Uploaded %1 of %n files (%2 of %3)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Downloaded %1 of %n files (%2 of %3)</source>
        <translation>
            <numerusform>Downloaded %1 of %n file (%2 of %3)</numerusform>
            <numerusform>Downloaded %1 of %n files (%2 of %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>Notify when a transfer is completed</source>
        <translation>Notify when a transfer is completed</translation>
    </message>
    <message>
        <source>Automatic continuous backup (default)</source>
        <translation>Automatic continuous backup (default)</translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Shared</source>
        <translation>Shared</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>%1  (in %2)</source>
        <translation>%1  (in %2)</translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation>Shared folder</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation>%1 backed up</translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation>%1 uploaded from your sync folder</translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation>%1 added to your sync folder</translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation>%1 deleted from your account</translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation>%1 deleted from your sync folder</translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation>%1 joined the shared folder &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation>%1 left the shared folder &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation>The folder &quot;%1&quot; is no longer shared</translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation>%1 invited you to the shared folder &quot;%2&quot;</translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation>You joined the shared folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation>You left the shared folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>1 file (%1)</source>
        <translation>1 file (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n files (%1)</source>
        <translation>
            <numerusform>%n file (%1)</numerusform>
            <numerusform>%n files (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation>Searching error...</translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation>Error details</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation>Problem:</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation>Synchronization errors</translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation>%1 has detected the following synchronization problems</translation>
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
        <translation>Trash</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation>Navigate</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation>Modified last</translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation>Uploaded last</translation>
    </message>
    <message>
        <source>Md5</source>
        <translation>Md5</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Revisions</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
</context>
</TS>
