<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AccountLockedDialog</name>
    <message>
        <source>Your account has been locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update your payment information to unlock it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset client</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has detected a crash. Do you want to send a crash report to the developers?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send application logs and debug information to %1

Press &apos;%2&apos; to send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We are currently uploading the files relevant to this crash. You can close this dialog without aborting the uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceDeletedDialog</name>
    <message>
        <source>The device has been deleted. 

In order to continue operation the application configuration needs to be reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadModel</name>
    <message>
        <source>Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadQueueModel</name>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadQueueWidget</name>
    <message>
        <source>Download queues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below is a list of all the downloads you have started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Invalid checksum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAuthPatchErrorDialog</name>
    <message>
        <source>mauth.hidebutton.text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mauth.patch.error.title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mauth.patch.retrying</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>mauth.patch.retrying.in.%n</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MDownload::MDownloadParser</name>
    <message numerus="yes">
        <source>%n files from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n folders, %1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MExcludeWidget</name>
    <message>
        <source>%1 - Exclusions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MFileSystemModel</name>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MFullScreenImageViewer</name>
    <message>
        <source>Exit fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image cannot be shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MPushButtonAttr</name>
    <message>
        <source>Unshare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MSharedFileDialog</name>
    <message>
        <source>Public url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading url...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred when attempting to create a public url. Please try again </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MSync::MSyncManager</name>
    <message>
        <source>Unable to share folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only folders inside the sync folder can be shared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder you attempted to share is inside the shared folder &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder you attempted to share already contains the shared folder &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nested sharing is not possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder could not be shared. It has not yet been synchronized to the server.

Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MWAboutWindow</name>
    <message>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 is ready to install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to date!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MWSystemTray</name>
    <message>
        <source>Up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs attention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronization problem. Show details...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload problem. Show details...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause or resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help and support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer was deleted from your account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MolvoWorld</name>
    <message>
        <source>An error occured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update could not be applied properly : %1
Please try downloading and installing the latest version manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronization will not continue until you resume %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 application error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync has stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync has encountered a critical error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs to be reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 app is no longer compatible with your %2 account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible with this app

Please download a new app to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset %1 and log in with a different user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close application and download correct app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client requires update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This client version has been disabled. Please update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to share file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be found on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File shared!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link to the shared file was copied to your clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync configuration error.

Setup was probably not completed successfully.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name cannot be empty, &quot;.&quot; or &quot;..&quot;, and cannot hold &quot;/&quot;. Please type another name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MountpointManager</name>
    <message>
        <source>Cannot add folders to backup when stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder is already added to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder name cannot be empty, &quot;.&quot;, &quot;..&quot; or hold &quot;/&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device name cannot be used as a folder on the service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder contains one or more invalid characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder contains an invalid character: [%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the folder added cannot be longer then 64 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder is located in your sync folder and can’t be added to your backup. All files and folder inside the sync folder are automatically uploaded and synchronized between all your registered devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path is in conflict with an existing backup : %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to check server state prior to adding folder to backup. Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name we attempted to use was &apos;%1&apos;, but this name was already taken</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get the all new %1 app for %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download &amp;&amp; install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Download &amp;&amp; Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Connection refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote host closed the connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QHostInfoAgent</name>
    <message>
        <source>Host not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QHttp</name>
    <message>
        <source>Connection closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host %1 not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL handshake failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Failed to delete file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to uploaded file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 account is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no free space on the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file couldn&apos;t be deleted. It&apos;s possible that the file is open in a different program running on your computer. If you close the program %1 should be able to delete the file..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder couldn&apos;t be deleted. It&apos;s possible it contains a file that it&apos;s open in a different program running on your computer. If you close the program %1 should be able to delete the folder..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file couldn&apos;t be uploaded. The upload will be re-tried automatically. If the problem persists, &lt;a href=&quot;%1&quot;&gt;contact support&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 account is full and you need to upgrade your subscription to continue uploading files. Go to your &lt;a href=&quot;%2&quot;&gt;account settings&lt;/a&gt; to upgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download the file from server. The download will be re-tried automatically. If the problem persists, &lt;a href=&quot;%1&quot;&gt;contact support&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download the file from server. It&apos;s possible that the file is temporary unavailable, and the download will be re-tried automatically. If the problem persists, &lt;a href=&quot;%1&quot;&gt;contact support&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download file because your device/hard drive is full. The file will not be downloaded until you free up enough space for the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file ( %2 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 second(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minute(s), %2 second(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hour(s) %2 minute(s), %3 second(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 day(s), %2 hour(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 mins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any second now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot abort download queue when paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot; from your backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder stays on this computer. Its backup stops and is removed from your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to your backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything in the folder will be uploaded to your account and kept up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted mountpoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following mountpoints could not be created and were deleted:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show crash reporter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account: %1 | %2 used ( account locked )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Paused)Account: %1 | %2 used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account: %1 | %2 used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account: %1 | %2 of %3 used |</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and you’re no longer able to upload new files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There’s a problem with your payment card and we’re unable to renew your subscription. Your account is now locked and you’re not able to upload any new files.

Update your billing information and register a new payment card to unlock your account and continue your %1 subscription.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change payment card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subscription has expired and you&apos;re no longer able to upload new files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subscription has expired. Your account is locked and you’re not able to upload any new files.

Upgrade your subscription and register a payment card to unlock your account and continue your %1 subscription.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register payment card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 business account is full and you are no longer able to upload new files. Please contact your %1 business account administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions. Please contact &lt;a href=&quot;%1&quot;&gt;%2 support&lt;/a&gt; for details and how to unlock your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription and your account is now locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We’re unable to renew your subscription using the registered payment card and your account has been locked.

To access your files and continue your %1 subscription, update your billing information and register a new payment card to unlock your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subscription is expired and your account is now locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subscription has expired and your account is locked.

To access your files and continue your %1 subscription, upgrade your subscription and register a payment card to unlock your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An attempt to rename the folder to a name compatible with %1 failed. The folder might be open in a different program. Try closing that/those program(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An attempt to rename the file to a name compatible with %1 failed. The file might be open in a different program. Try closing that/those program(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foldername contains trailing whitespace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename contains trailing whitespace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported ascii characters in foldername</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported ascii characters in filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported encoding in foldername</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported encoding in filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid character in foldername</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid character in filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder renamed in your account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File renamed in your account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take, and it could not be renamed in your account. Rename it there to have it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its name holds characters that %1 does not take: it was renamed to &quot;%2&quot; in your account, and is here under that name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was downloaded, but there were errors: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files ( %1 )</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSslSocket</name>
    <message>
        <source>The TLS/SSL connection has been closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error during SSL handshake: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartupWindow</name>
    <message>
        <source>%1 was started as paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launching %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patching client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This may take some time depending on the size of your backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing maintenance...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This may take up to an hour depending on the size of your backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirming backup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup will not continue until you %1 resume %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading new version of %1. please wait</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - New version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 version %2 is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new version is downloaded and ready to install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update waits for you. This closes in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update waits until later</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadErrorWidget</name>
    <message>
        <source>Upload errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All upload errors are listed below. They will be retried automatically, but you can also trigger a manual retry by presssing the &apos;retry&apos; button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadModel</name>
    <message>
        <source>Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checksumming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checksummed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed during upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>errorstation</name>
    <message>
        <source>Your account is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer has been deleted from your account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration of %1 must be reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>login</name>
    <message>
        <source>Unable to load config for setup wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to launch ipc server for setup wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start the setup wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setup wizard sent a message that is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setup wizard crashed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to restart it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is not an absolute path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is not a clean path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder name holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder path is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not part of signing in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No token was created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not get valid userdata from session token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not get valid userdata from invalid session token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error during authorization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have logged into a different account and %1 was unable to reconfigure client. Setup will now restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to persist syncdata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>At most %n backup folders can be chosen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mwDownloadWizardContinue</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose where to save your download:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some folders could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to download!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to save the download in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot download into sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error getting disk space from system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download could not be prepared</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Processing... %n files, %1 so far</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating available space...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space available at chosen location %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location does not exist. Cannot calculate available space...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mwFileDetailDialog</name>
    <message>
        <source>Next image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We keep the 5 latest versions of your file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mwFileDetailItemDelegate</name>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unshare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mwFolderDelegate</name>
    <message>
        <source>Drag folders into this area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or click &quot;Add Folder&quot; below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to back up your files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: An exclusion is blocking backup of this folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspended backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is locked due to violation of terms and conditions </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>( rightclick to view )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating on server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan queued...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next backup @ %1 :: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All is good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Uploaded %1 / %n files</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n errors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mwGui</name>
    <message>
        <source>Resuming...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage downloads...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View detailed file information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch %1 at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At startup: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy more storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy public url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The listing of %1 is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unshare file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have chosen to download several files with the same name:

%1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will have to download these separately and to a folder where no file with such a name exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot add folder to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account has been write locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to remove this folder from backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Any files that have already been uploaded from this folder will be put in the Trash can on our servers. You can permanetly delete them by logging on to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude subfolders in &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume backup of &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspend backup of &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 encountered an error while trying to add the folder to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error setting schedules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to reset %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
This will remove all local settings and backup folders. 

If you want to continue using %1 after the reset you will have to &apos;re-add&apos; your backupfolders etc..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying proxy settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check your proxy settings and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy settings verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client was able to reach the server using these proxy settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sync folder cannot be placed within a backup folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sync folder cannot be placed in the installation directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose where to put the syncronization folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to perform action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sync folder must be on a internal drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to move the sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be uploaded.

Upgrade your account to complete backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Download the %n files and/or folders you have selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Uploaded :: %1/%n files %2/%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Downloaded :: %1/%n files %2/%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>debug_button</source>
        <translation>debug_button</translation>
    </message>
    <message>
        <source>Start download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden files: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include hidden files and folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify using growl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Describe transfer rate using: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logfile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open logfile location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset configuration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlink account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the upload bandwidth limit by dragging the slider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of concurrent uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the download bandwidth limit by dragging the slider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of concurrent downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled Backup Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic continuous  backup (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run your backup on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use automatic proxy settings (recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t use any proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manually set proxy settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use authentication for this proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SyncTabText</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <comment>bandwidth settings</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mwModelFilterProxy</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>notifications</name>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 backed up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 uploaded from your sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 added to your sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 deleted from your account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 deleted from your sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 joined the shared folder &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left the shared folder &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; is no longer shared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 invited you to the shared folder &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You joined the shared folder &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You left the shared folder &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>searchButton</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching error...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>transformerrordetailswidget</name>
    <message>
        <source>Error details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>transformerrorwidget</name>
    <message>
        <source>Synchronization errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has detected the following synchronization problems</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>treeModel</name>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Md5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
