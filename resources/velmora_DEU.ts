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
    <name>velmora::TA131Dlg</name>
    <message>
        <source>&amp;Abbruch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeitung abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Seite zurückgehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zur nächsten Seite gehen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeitung abschliessen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechnung nach Ostrel A-131</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Gebläsekatalog &quot;%1&quot; konnte nicht geladen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wurde kein Dateiname angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine Berechnungsdatei (*%2) und wurde nicht geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Notizen &quot;%1&quot; konnten nicht gelesen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählten Gebläse &quot;%1&quot; konnten nicht gelesen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählten Gebläse mit der Nummer %1 stehen nicht im Gebläsekatalog; die Belüftungsberechnung übergeht sie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wurde kein Dateiname angegeben; die Berechnung wurde nicht gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Notizen &quot;%1&quot; konnten nicht gespeichert werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählten Gebläse &quot;%1&quot; konnten nicht gespeichert werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fertigstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allgemeines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größenklasse und Verfahrensspezifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechnungsumfang, Lastfälle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rücklaufschlamm und Schlammtrockensubstanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachklärung - Beckengeometrie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachklärung - Einlaufbauwerk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belastung (Bemessungslastfall)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stickstoffbilanz (Bemessungslastfall)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phosphorelimination (Bemessungslastfall)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belastung (Lastfall tiefste Temperatur)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betrieb bei tiefster Temperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belastung (Sonderlastfall)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonderlastfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belastung (Lastfall höchste Temperatur)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betrieb bei höchster Temperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lastfall mittlerer Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lastfall minimaler Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonderlastfall Belüftung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauerstoffeintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belüftungssystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luftmenge und Gebläse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Säurekapazität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meldung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meldungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Zugeordnete Dokumente, Verweise und Notizen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Seite konnte nicht geladen werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Seite konnte nicht berechnet werden: %1</source>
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
    <name>velmora::THtmlFrameViewer</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden.</source>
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
<context>
    <name>velmora::TMainForm</name>
    <message>
        <source>Vorhandene Daten speichern ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählte Datei ist keine Velmora-Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist nicht vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht gelesen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora-Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Berechnung konnte nicht in &quot;%1&quot; gespeichert werden. Eine vorhandene Datei dieses Namens ist unverändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daten speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es wurde keine Importdatei angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Importdatei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1: Nach &quot;#&quot; muss die Satznummer als eine Ziffer (0 bis 9) folgen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1: Das Feld %2 kann nicht geändert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde nicht importiert; es wurde nichts geändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... und %1 weitere Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde nicht importiert: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde nicht importiert: die Werte konnten nicht übernommen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import: unbekannte Feldnamen übersprungen in Zeile %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daten importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV-Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Textdateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML-Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler beim Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export nach %1 erfolgreich durchgeführt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler beim Drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu|Neue Berechnung erstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Öffnen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnen|Eine vorhandene Berechnung öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern|Aktuelle Berechnung in Datei speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern unter|Aktuelle Berechnung unter einem anderen Namen speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Importieren...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import|Daten importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xportieren...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export|Daten exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bildschirmausgabe...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildschirmvorlage|Vorlage für die Bildschirmdarstellung der Ergebnisse wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Druckausgabe...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorlage|Vorlage für den Ausdruck der Ergebnisse wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportvorlage|Vorlage für den Export der Ergebnisse wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorschau...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorschau|Ergebnisse der aktuellen Berechnung in Druckvorschau zeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucken...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucken|Ergebnisse der aktuellen Berechnung drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beenden|Das Programm beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopieren|Das markierte Objekt in die Zwischenablage kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eingabe&amp;dialog...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eingabedialog|Den Haupt-Eingabedialog aufrufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parameter...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameterdialog|Dialog zur Einstellung der Modellparameter aufrufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Belüfterdaten...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Verdichterdaten...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ergebnisübersicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnisansicht|Ergebnisse der aktuellen Berechnung auf dem Bildschirm darstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Meldungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meldungsansicht|Meldungen zur aktuellen Berechnung anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolleiste|Symbolleiste ein- oder ausblenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startdialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Verzeichnisse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online-Handbuch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online-Handbuch|Online-Handbuch aufrufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hilfethemen suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfethemen suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hilfe benutzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anleitung zur Bedienung der Hilfe-Funktion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;nfo..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info|Anzeige von Informationen, Versionsnummer und Copyright-Vermerk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;omepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homepage|Aufruf der Programm-Homepage im Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateibefehle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;earbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anweisungen zur Bearbeitung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ansicht einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein&amp;stellungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen|Verzeichnisse für Daten und Vorlagen einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfe|Hilfe- und Informationsfunktionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eingabedialog...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildschirmvorlage aus Liste der vorhandenen Vorlagen wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorlage aus Liste der vorhandenen Vorlagen wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direkthilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnis (Drucker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meldungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Rechenmodul A 131 konnte nicht geladen werden. Berechnungen können nicht erstellt oder geöffnet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Moduldatei &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeile %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reinigungsziele und Verfahrensspezifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belastungsdaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belebungsbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachklärung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Bildschirmvorlage &quot;%1&quot; kann nicht geladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Druckvorlage &quot;%1&quot; kann nicht geladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Exportvorlage &quot;%1&quot; kann nicht geladen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildschirmvorlage wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bildschirmvorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorlage wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportvorlage wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportvorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML-Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Bildschirmvorlage konnte nicht vollständig ausgewertet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es ist keine Exportvorlage geladen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es ist keine Druckvorlage geladen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Berechnung wird nicht in &quot;%1&quot; gespeichert: die Datei ist keine Velmora-Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es ist kein Drucker eingerichtet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Link &quot;%1&quot; nennt keine Seite des Eingabedialogs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die verknüpfte Datei &quot;%1&quot; ist nicht vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Verknüpfung &quot;%1&quot; wird nicht geöffnet: aus Seiten werden keine Programme gestartet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Verknüpfung &quot;%1&quot; führt aus dem Programmverzeichnis hinaus und wird nicht geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemessung einstufiger Belebungsanlagen nach Arbeitsblatt A 131</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TPagePrinter</name>
    <message>
        <source>Es gibt keine Seite zu drucken.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Drucker kann nicht geöffnet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Druck wurde abgebrochen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Druck konnte nicht abgeschlossen werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TVelmoraApplication</name>
    <message>
        <source>Unerwarteter Fehler:
%1

Das Programm läuft weiter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbekannte Ausnahme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
