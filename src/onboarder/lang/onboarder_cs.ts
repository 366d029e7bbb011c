<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Vítejte v %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>DALŠÍ</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ZAČÍT</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>PŘIHLÁSIT</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Čekejte prosím</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
</context>
</TS>
