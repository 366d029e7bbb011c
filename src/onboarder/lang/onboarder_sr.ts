<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>SetupDialog</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Dobrodošli u %1</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>DALJE</translation>
    </message>
    <message>
        <source>START</source>
        <translation>POČNI</translation>
    </message>
    <message>
        <source>LOG IN</source>
        <translation>PRIJAVA</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Sačekajte</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
</context>
</TS>
