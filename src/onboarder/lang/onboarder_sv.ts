<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>QObject</name>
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
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add folders to back up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize your computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reauthorize your computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will open a browser to log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Having problems logging in? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in using a web browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access the contents of the %1 sync folder on your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files you add, and changes you make in these folders
will be mirrored to %1 continuously.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device does not have a valid session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync files from %1
 to a folder on your computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose folders to back up
from your computer to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to reauthorize this device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable the %1 Sync folder on this computer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location of the sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose folders to continously backup to %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can add more folders like these later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can change sync settings later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GOT IT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync %1 to this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a device name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto setup has completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next time the app is launched it will start backup and sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start local server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for login hint from browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open a web browser for signing in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account is locked. You can unlock it by updating your credit card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Credit Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devicename is invalid. Must be between 4 and 64 characters and not contain the following: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting device and adding folders...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subscription does not allow additional devices. You can &lt;a href=&quot;#&quot;&gt;upgrade&lt;/a&gt; your subscription to get unlimited devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding folders to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose %1 sync folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid location for sync. Must be on an internal drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronizing setup to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid location for sync folder. Must be on an internal drive.</source>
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
        <source>Installation Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter installation code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please input a code in the correct format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing auto setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm auto install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about login 
User : %1
Email: %2
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>browserutil</name>
    <message>
        <source>Redirecting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redirecting to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If your browser doesn&apos;t automatically go there within a few seconds, you may want to click %1 to continue manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can close this window now and navigate back to the app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login not completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 You can close this window now and navigate back to the app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid callback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This page does not belong to the sign-in in progress.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>defaultfolderwidget</name>
    <message>
        <source>%1 - calculating size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
