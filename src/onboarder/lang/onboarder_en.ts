<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
    <name>QObject</name>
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
    <name>SetupDialog</name>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Backup and synchronize your computer to
%1 and across your devices</translation>
    </message>
    <message>
        <source>Welcome to %1</source>
        <translation>Welcome to %1</translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation>Log in to %1</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation>Add folders to back up</translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation>Synchronize your computer</translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation>Reauthorize your computer</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Change...</translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation>This will open a browser to log in</translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation>Having problems logging in? </translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation>Log in using a web browser</translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation>Access the contents of the %1 sync folder on your computer.</translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation>This device does not have a valid session.</translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation>Sync files from %1
 to a folder on your computer</translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation>Choose folders to back up
from your computer to %1</translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation>You need to reauthorize this device</translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation>Enable the %1 Sync folder on this computer?</translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation>Location of the sync folder</translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation>Choose folders to continuously backup to %1:</translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation>You can add more folders like these later</translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation>You can change sync settings later</translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation>Sync folder</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation>GET STARTED</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation>GOT IT</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NEXT</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>LOG IN</translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation>Sync %1 to this computer</translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation>Choose a device name</translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation>Auto setup has completed!</translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation>The next time the app is launched it will start backup and sync</translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation>Launch app</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation>Unable to start local server</translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation>Waiting for login hint from browser</translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation>Unable to open a web browser for signing in</translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation>Configuring session</translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation>Your account is locked. You can unlock it by updating your credit card</translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation>Update Credit Card</translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation>Device name is invalid. Must be between 4 and 64 characters and not contain the following: %1</translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation>Connecting device and adding folders...</translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation>Adding folders to backup</translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation>Choose %1 sync folder</translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation>Invalid location for sync. Must be on an internal drive</translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation>Synchronizing setup to %1...</translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
        <translation>Invalid location for sync folder. Must be on an internal drive.</translation>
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
        <source>Installation Code</source>
        <translation>Installation Code</translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation>Enter installation code</translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation>invalid code</translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation>please input a code in the correct format</translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation>Performing auto setup...</translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation>Confirm auto install</translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation>You are about to log in
User: %1
Email: %2
Continue?</translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation>Unknown error: %1</translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation>Redirecting to %1...</translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation>Redirecting to %1</translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</translation>
    </message>
    <message>
        <source>here</source>
        <translation>here</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Login successful</translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation>You can close this window now and navigate back to the app</translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation>Login not completed</translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation>%1 You can close this window now and navigate back to the app</translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation>Invalid callback</translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation>This page does not belong to the sign-in in progress.</translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation>%1 - calculating size</translation>
    </message>
</context>
</TS>
