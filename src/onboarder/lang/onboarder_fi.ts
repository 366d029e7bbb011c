<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Tervetuloa, %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>SEURAAVA</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ALOITA</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>KIRJAUDU</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Odota</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Lopeta</translation>
    </message>
</context>
</TS>
