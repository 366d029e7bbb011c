<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Välkommen till %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NÄSTA</translation>
    </message>
    <message>
        <source>START</source>
        <translation>STARTA</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>LOGGA IN</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Vänta</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avsluta</translation>
    </message>
</context>
</TS>
