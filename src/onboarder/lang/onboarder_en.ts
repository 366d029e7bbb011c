<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SetupDialog</name>
    <message>
        <source>Backup and synchronize your computer to
%1 and across your devices.</source>
        <translation>Backup and synchronize your computer to
%1 and across your devices</translation>
    </message>
</context>
</TS>
