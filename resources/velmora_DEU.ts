<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>TApplication</name>
    <message>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TDlgPath</name>
    <message>
        <source>Verzeichnisse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechnungsdaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzeichnis für Berechnungsdaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildschirm-, Druck- und Exportvorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzeichnis für Vorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TMainDlg</name>
    <message>
        <source>Eingabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Meldungen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
