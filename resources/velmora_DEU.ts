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
    <name>TDlgBel</name>
    <message>
        <source>Länge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durchmesser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kenndaten bei maximaler Beaufschlagung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kenndaten bei mittlerer Beaufschlagung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kenndaten bei minimaler Beaufschlagung</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainDlg</name>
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
    <name>velmora::TA131Dlg</name>
    <message>
        <source>Die Ergebnisse ab diesem Schritt werden als &quot;-&quot; angezeigt.</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>Es wurde kein Dateiname angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine Berechnungsdatei (*%2) und wurde nicht geöffnet.</source>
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
    <message>
        <source>zu wenig Arbeitsspeicher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unerwarteter Programmfehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einblastiefe h&lt;sub&gt;D&lt;/sub&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geodätische Höhe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salzgehalt S&lt;sub&gt;TDS&lt;/sub&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzahl Belüfter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rohrleitungsverlust&lt;br&gt;bei max. Beaufschlagung </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ansaugtemperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rel. Luftfeuchte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lastfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Org.C-Abbau (OVd,C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nitrifikation (OVd,N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denitrifikation (OVd,D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamt (OVd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erf.Sauerstoffzufuhr (alpha*OCh)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha-Wert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O2 Betrieb(cx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atm. Luftdruck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOTR erforderl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max.&lt;br&gt;OV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mittl.&lt;br&gt;OV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.&lt;br&gt;OV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonder-&lt;br&gt;lastf. 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richtwert f. kommunales Abwasser: 0,5..0,7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bezogen auf NN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauerstoffeintrag SOTR [kg/h]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckdifferenz [hPa]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spez. Sauerstoffeintrag [g/(m³*m)]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min. Belüfterzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewählte Belüfterzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. Belüfterzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luftvolumenstrom [m³N/h]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Säurekapazität im Zulauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewinn durch Ammonifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verlust durch org. N-Bildung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verlust durch Nitrifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewinn durch Denitrifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verlust durch Fällung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Säurekapazität im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Anlagenspezifische Vorgaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Lastfallspezifische Vorgaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Belüfter und Rohrleitungssystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belüftertyp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geben Sie hier die Anzahl der zu installierenden Belüfterelemente (Teller, Rohre usw.) an.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rohrleitungsverlust bei max. Beaufschlagung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckdifferenz, die sich bei maximalem Luftdurchsatz (max. Sauerstoffeintrag) im Rohrleitungssystem einstellt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spezif. Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Verdichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hersteller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q [m3/h]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liste der ausgewählten Verdichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperatur der von den Verdichtern angesaugten Luft. Der Auslegung sollte der zu erwartende Höchstwert zugrunde gelegt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Luftfeuchte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Feuchte der von den Verdichtern angesaugten Luft. Der Auslegung sollte der zu erwartende Höchstwert zugrunde gelegt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ergebnisübersicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luftmenge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erforderlich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vorhanden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Differenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckdifferenz bei max. Luftdurchsatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sauerstoffeintrag bei min. Belüfterbeaufschlagung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luftvolumenstrom bei min. Belüfterbeaufschlagung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamt-Kupplungsleistung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Stufung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richtwert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der gewählte Belüfter hat keine Sauerstoffeintragskurve.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erforderlicher Luftvolumenstrom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdichter aus dem Katalog hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausgewählten Verdichter entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Betätigen Sie diese Schaltfläche, wenn Sie die Drehzahl des ausgewählten Verdichters ändern wollen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Verdichter konnte nicht übernommen werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Werte des Verdichters konnten nicht übernommen werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewählt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chemischer Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gelöster chem. Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abfiltrierbare Stoffe (0,45 µm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ammoniumstickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamt-Kjeldahl-Stickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nitratstickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamt-Phosphor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anteiliges Denitrifikationsvolumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extern dosierter CSB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nitratstickstoff im Ablauf (Sollwert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phosphat-P im Ablauf (Sollwert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlammtrockensubstanz TS&lt;SUB&gt;BB&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktives Belebungs-Volumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Org. Stickstoff im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ammoniumstickstoff im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumen V&lt;SUB&gt;MB&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumen V&lt;SUB&gt;AS&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumen V&lt;SUB&gt;BB&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aus Bemessunglastfall übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erforderlich:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Allgemeine Vorgaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Schlammeindickung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewerblicher Einfluss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Rücklaufschlamm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Höchstwert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anzahl Becken a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Vorgaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutzbare Gesamt-Länge bzw. Breite nach Abzug von Stützen bzw. Stegen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Ergebnis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erf. Durchmesser des Einlaufbauwerks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erf. Länge des Einlaufbauwerks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projektbezeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeiter(in)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An 85% aller Trockenwettertage unterschrittene CSB-Fracht des Rohabwassers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nitrifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Denitrifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aerobe &amp;Schlammstabilisierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;P-Simultanfällung (ggf. zusätzlich)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vorklärung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aerober &amp;Selektor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaerobes &amp;Mischbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaerobe &amp;Nachstabilisierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mittlere Konz. oder %Fracht
auf 10 mg NH4-N/l im Ablauf
auf 5 mg NH4-N/l im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überwachung der Nitrifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorgeschaltete Denitrifikation
Kaskadendenitrifikation 2stufig
Kaskadendenitrifikation 3stufig
Simultane Denitrifikation
Alternierende Denitrifikation
Intermittierende Denitrifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denitrifikationsverfahren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht vorgesehen
Methanol
Ethanol
Essigsäure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Externe C-Dosierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dreiwertiges Eisen
Zweiwertiges Eisen
Dreiwertiges Aluminium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fällmittel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachklärung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belebungsbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belüftung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frachten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konzentrationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachweis der &amp;Nitrifikation bei tiefster Temperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximaler Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonderlastfall Prozess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mittlerer Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimaler Sauerstoffbedarf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Angaben zur Dokumentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechnungsdatum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Einordnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Reinigungsziele und Verfahrensoptionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kohlenstoffabbau +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Zusätzliche Verfahrenselemente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Berechnungsumfang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Eingabemodus für Belastungsdaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Lastfälle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemessung +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Zahl wird nicht übernommen: Mit ihr würde eine Fracht oder Konzentration größer, als ein Feld fassen kann.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Kennlinien können nicht gezeichnet werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Stufung kann nicht gezeichnet werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieser Belüfter steht nicht im Belüfterkatalog; seine Werte bleiben unverändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Schlamm im Becken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Becken angegeben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Gebläsekatalog enthält keine Gebläse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Notizen &quot;%1&quot; wurden nicht überschrieben, weil sie nicht gelesen werden konnten; die Datei bleibt unverändert, bis Sie neue Notizen eingeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählten Gebläse &quot;%1&quot; wurden nicht überschrieben, weil sie nicht gelesen werden konnten; die Datei bleibt unverändert, bis Sie mindestens ein Gebläse auswählen und bestätigen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Notizen &quot;%1&quot; konnten nicht gelesen werden; sie wurden unverändert nach &quot;%2&quot; kopiert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die gewählten Gebläse &quot;%1&quot; konnten nicht gelesen werden; sie wurden unverändert nach &quot;%2&quot; kopiert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Wert erforderlich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht berechnet (NO3-Ablauf-Sollwert zu gering)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht berechnet (berechneter NO3-Ablaufwert höchstens 1 mg/l)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Wert (kein Becken angegeben)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nicht berechnet (keine 2-h-Spitze Qt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es gilt weiter der bisherige Gebläsekatalog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bis die Datei berichtigt ist, stehen keine Gebläse zur Auswahl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beim Speichern bleibt die Datei unverändert, bis Sie mindestens ein Gebläse auswählen und bestätigen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beim Speichern bleibt die Datei unverändert, bis Sie neue Notizen eingeben.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TA131Par</name>
    <message>
        <source> CSB-Fraktionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Stickstoff- und Phosphor-Inkorporation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gelöste inerte CSB-Fraktion im Zulauf Belebung (f&lt;sub&gt;S&lt;/sub&gt;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partikuläre inerte CSB-Fraktion im Zulauf Belebung (f&lt;sub&gt;A&lt;/sub&gt;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anorg. Fraktion der abfiltrierbaren Stoffe im Zulauf Belebung (f&lt;sub&gt;B&lt;/sub&gt;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ohne Vorklärung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mit Vorklärung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leicht abbaubare Fraktion des abbaubaren CSB (f&lt;sub&gt;CSB&lt;/sub&gt;) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSB der organischen Trockensubstanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stickstoff-Aufnahme in Biomasse X&lt;SUB&gt;N,BM&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stickstoffanteil in inerten Partikeln X&lt;SUB&gt;orgN,i&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normale Phosphor-Aufnahme in Biomasse X&lt;SUB&gt;P,BM&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erhöhte Phosphor-Aufnahme  X&lt;SUB&gt;P,BioP&lt;/SUB&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mit anaerobem Mischbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...bei tiefer Temperatur und S&lt;SUB&gt;NO3an&lt;/SUB&gt; &gt;= 15 mg/l </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardwert: %1  (Richtwert: %2 - %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardwert: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Als Standardwerte verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardwerte einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zur vorangehenden Seite</source>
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
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeitung abschließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bearbeitung abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TAboutBox</name>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemessung und Nachrechnung
von einstufigen Belebungsanlagen
nach dem Ostrel-Arbeitsblatt A-131</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es ist keine Prüfung auf Updates eingerichtet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfe, ob eine neuere Version verfügbar ist ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine neuere Version ist verfügbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die vorhandene Version ist aktuell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Prüfung auf Updates ist fehlgeschlagen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TAerationPages</name>
    <message>
        <source>Spezifikation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieser Bereich beinhaltet Angaben zu den Belüftern und zum Rohrleitungssystem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemes-&lt;br&gt;sung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiefste&lt;br&gt;Temp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonder-&lt;br&gt;lastf. 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max.&lt;br&gt;OV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mittl.&lt;br&gt;OV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.&lt;br&gt;OV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sonder-&lt;br&gt;lastf. 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist kein gültiger Zahlenwert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdichter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TDepthDiagram</name>
    <message>
        <source>2/3 Fließweg</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TDesignCasePages</name>
    <message>
        <source> Vorgaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Org. + Ammonium-Stickstoff im Zulauf </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Stickstoff aus Rückbelastung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- an inerte Partikel gebundener Stickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- im Schlamm gebundener Stickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Organischer Stickstoff im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= Ammoniumstickstoff im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Ammoniumstickstoff im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= Nitrifizierter Stickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Nitratstickstoff im Zulauf </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= Nitratstickstoff im Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Nitratstickstoff im Ablauf (gewählt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= Zu denitrifizierender Stickstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorhandene Denitrifikationskapazität</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nitratstickstoff im Ablauf (vorhanden)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal erforderliche Rückführung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximaler Zulaufanteil in letzte Stufe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximale Taktzeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nitratstickstoff im Ablauf&lt;br&gt;(Sollwert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richtwert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Höchstwert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- im Schlamm gebundener Phosphor<byte value="xd"/>
  (normale P-Aufnahme)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- im Schlamm gebundener Phosphor<byte value="xd"/>
  (erhöhte P-Aufnahme)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phosphor im Zulauf </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= Phosphat-P im  Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Phosphat-P im  Ablauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= zu fällender Phosphor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erforderliche Fällmittelmenge (Metall)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phosphat im Ablauf SPO4&lt;SUB&gt;AN&lt;/SUB&gt;&lt;br&gt;(Sollwert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Anaerobes Mischbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> P-Simultanfällung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Aerober Selektor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Belebungsbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ergebnis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erforderliches Schlammalter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorhandenes Schlammalter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlammtrockensubstanz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erforderlicher Prozessfaktor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorhandener Prozessfaktor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nitrifikationsvolumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denitrifikationsvolumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erforderliche Sauerstoffzufuhr<byte value="xd"/>
für aeroben Selektor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlammproduktion </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus Kohlenstoffabbau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus ext. C-Quelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus biolog. P-Elimination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus Fällung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gesamt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bemessungsschlammalter (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prozessfaktor bei Bemessungsschlammalter (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlammproduktion bei Bemessungsschlammalter (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TDlgBel</name>
    <message>
        <source>Belüfterdaten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rohr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Platte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fläche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streifen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlauch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erster Datensatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voriger Datensatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nächster Datensatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letzter Datensatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daten speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allgemeine Angaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abmessungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durchsatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luftvol.strom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spez. O2-Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spez. Sauerstoffeintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckverlust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gültige Zahl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Eingaben passen nicht in den Datensatz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Änderungen übernehmen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Änderungen am Belüfterkatalog können nicht gespeichert werden: Es wurde keine Katalogdatei &quot;diffair.csv&quot; geladen. Die Änderungen gelten nur bis zum Programmende.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TDlgEditVerd</name>
    <message>
        <source>Verdichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gewählt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drehzahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wirkungsgrad Antriebsmotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wirkungsgrad Frequenzumrichter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bereich: %5u - %5u 1/Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Richtwert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Drehzahl muss größer als 0 sein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein Wirkungsgrad muss größer als 0 und höchstens 1 sein.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TDlgIntro</name>
    <message>
        <source>Wie wollen Sie beginnen ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erstellen einer neuen Berechnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnen einer vorhandenen Berechnung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnen einer der &amp;zuletzt bearbeiteten Dateien:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbruch</source>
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
    <name>velmora::TDlgVerd</name>
    <message>
        <source>Gebläseauswahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hersteller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q [m3/h]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Förderströme des Gebläsekatalogs können nicht berechnet werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TEditFloat</name>
    <message>
        <source>Nur eine Zahl kann eingefügt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diese Zahl ist zu groß für das Feld.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Zeichen „%1“ gehört nicht in diese Zahl und wird nicht übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Zeichen „%1“ gehören nicht in diese Zahl und werden nicht übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ passt an dieser Stelle nicht in die Zahl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist keine ganze Zahl; übernommen wird %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::THelpWindow</name>
    <message>
        <source>Es konnte kein E-Mail-Programm gestartet werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es konnte kein Browser gestartet werden: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora - Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucken...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfe benutzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchbegriffe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Hilfe nicht gefunden&lt;/h2&gt;&lt;p&gt;Im Hilfeordner &quot;%1&quot; liegen keine Hilfeseiten.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dieser Verweis wird aus der Hilfe nicht geöffnet: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora - Hilfe: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Seite enthält alle Suchbegriffe.</source>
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
    <name>velmora::TInflowBlock</name>
    <message>
        <source> Abwasserzufluss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...bei Trockenwetter im Tagesmittel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...bei Trockenwetter in der 2h-Spitze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Konzentrationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Frachten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Temperatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperatur im Belebungsbecken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Stossfaktoren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Stoßfaktoren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stoßfaktor für die Kohlenstoffatmung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stoßfaktor für die Ammoniumoxidation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Rückbelastung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stickstoff-Rückbelastung aus der Schlammbeh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...bezogen auf die N-Inkorporation in Biomasse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Sonstiges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abminderungfaktor für die Sauerstoffzehrung</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TMainForm</name>
    <message>
        <source>Es konnte kein Browser gestartet werden.

Adresse: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es konnte kein E-Mail-Programm gestartet werden.

Adresse: %1</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>Die Datei &quot;%1&quot; hat nicht die Endung &quot;.qde&quot; der Berechnungsdateien.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Berechnung wurde nicht gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist bereits vorhanden.
Soll sie ersetzt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Werte konnten nicht übernommen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler bei der Druckvorschau</source>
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
    <name>velmora::TPreviewForm</name>
    <message>
        <source>Seitenansicht.  Mit dem Zoom-Werkzeug vergrößert ein Klick mit der linken Maustaste, einer mit der rechten verkleinert.  Mit dem Verschiebe-Werkzeug verschiebt Klicken und Ziehen die Ansicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorschau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Schliessen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckvorschau schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aktuelles Dokument drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Seite zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Seite vor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganze Seite anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An Seitenbreite anpassen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom-Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verschiebe-Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Seite anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zwei Seiten anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Individuell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler beim Drucken</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TPrnStatusForm</name>
    <message>
        <source>Druckerstatus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbekannter Fehler beim Drucken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TRecordTextEdit</name>
    <message>
        <source>Das Zeichen „%1“ kann in der Datei nicht gespeichert werden und wird nicht übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Zeichen „%1“ können in der Datei nicht gespeichert werden und werden nicht übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::TUpdateCheck</name>
    <message>
        <source>Die Update-Information ist unvollständig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Update-Information nennt keine gültige Version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Update-Information nennt keine gültige Web-Adresse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>neuere Version %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 ist aktuell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfung fehlgeschlagen: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Adresse der Update-Information ist keine https-Adresse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Update-Information ist zu groß.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server hat nicht innerhalb von %1 s geantwortet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Update-Information wurde nicht verschlüsselt übertragen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server hat die Verbindung abgelehnt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server hat die Verbindung vorzeitig beendet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server wurde nicht gefunden (Adresse oder Netzwerkverbindung prüfen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server hat nicht rechtzeitig geantwortet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Anfrage wurde abgebrochen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die sichere Verbindung kam nicht zustande (das Zertifikat des Servers ist nicht vertrauenswürdig oder ungültig).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Netzwerk ist nicht erreichbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Proxy-Server ist nicht erreichbar oder verlangt eine Anmeldung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Update-Information wurde auf dem Server nicht gefunden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server verweigert den Zugriff auf die Update-Information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server leitet die Anfrage nicht zulässig weiter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Server ist zurzeit gestört oder nicht verfügbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unerwarteter Netzwerkfehler (Systemmeldung: %1).</source>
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
