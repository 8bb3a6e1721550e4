<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>veltrane::ui::BraillePanel</name>
    <message>
        <source>&amp;Braille:</source>
        <translation>&amp;Braille:</translation>
    </message>
    <message>
        <source>Reads as:</source>
        <translation>Liest sich als:</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::BrailleTables</name>
    <message>
        <source>English UEB grade 1</source>
        <translation>Englisch UEB Vollschrift</translation>
    </message>
    <message>
        <source>English, UEB grade 1</source>
        <translation>Englisch, UEB Vollschrift</translation>
    </message>
    <message>
        <source>English UEB grade 2</source>
        <translation>Englisch UEB Kurzschrift</translation>
    </message>
    <message>
        <source>English, UEB grade 2</source>
        <translation>Englisch, UEB Kurzschrift</translation>
    </message>
    <message>
        <source>German grade 1</source>
        <translation>Deutsch Vollschrift</translation>
    </message>
    <message>
        <source>German, grade 1</source>
        <translation>Deutsch, Vollschrift</translation>
    </message>
    <message>
        <source>German grade 2</source>
        <translation>Deutsch Kurzschrift</translation>
    </message>
    <message>
        <source>German, grade 2</source>
        <translation>Deutsch, Kurzschrift</translation>
    </message>
    <message>
        <source>French grade 1</source>
        <translation>Französisch Vollschrift</translation>
    </message>
    <message>
        <source>French, uncontracted</source>
        <translation>Französisch, Vollschrift</translation>
    </message>
    <message>
        <source>French grade 2</source>
        <translation>Französisch Kurzschrift</translation>
    </message>
    <message>
        <source>French, contracted</source>
        <translation>Französisch, Kurzschrift</translation>
    </message>
    <message>
        <source>Spanish grade 1</source>
        <translation>Spanisch Vollschrift</translation>
    </message>
    <message>
        <source>Spanish, grade 1</source>
        <translation>Spanisch, Vollschrift</translation>
    </message>
    <message>
        <source>Spanish grade 2</source>
        <translation>Spanisch Kurzschrift</translation>
    </message>
    <message>
        <source>Spanish, grade 2</source>
        <translation>Spanisch, Kurzschrift</translation>
    </message>
    <message>
        <source>Italian grade 1</source>
        <translation>Italienisch Vollschrift</translation>
    </message>
    <message>
        <source>Italian, uncontracted</source>
        <translation>Italienisch, Vollschrift</translation>
    </message>
    <message>
        <source>Dutch grade 1</source>
        <translation>Niederländisch Vollschrift</translation>
    </message>
    <message>
        <source>Dutch, uncontracted</source>
        <translation>Niederländisch, Vollschrift</translation>
    </message>
    <message>
        <source>Portuguese grade 1</source>
        <translation>Portugiesisch Vollschrift</translation>
    </message>
    <message>
        <source>Portuguese, grade 1</source>
        <translation>Portugiesisch, Vollschrift</translation>
    </message>
    <message>
        <source>Danish grade 1</source>
        <translation>Dänisch Vollschrift</translation>
    </message>
    <message>
        <source>Danish, uncontracted</source>
        <translation>Dänisch, Vollschrift</translation>
    </message>
    <message>
        <source>Norwegian grade 1</source>
        <translation>Norwegisch Vollschrift</translation>
    </message>
    <message>
        <source>Norwegian, uncontracted</source>
        <translation>Norwegisch, Vollschrift</translation>
    </message>
    <message>
        <source>Czech grade 1</source>
        <translation>Tschechisch Vollschrift</translation>
    </message>
    <message>
        <source>Czech, uncontracted</source>
        <translation>Tschechisch, Vollschrift</translation>
    </message>
    <message>
        <source>English EBAE grade 2 (US, before UEB)</source>
        <translation>Englisch EBAE Kurzschrift (USA, vor UEB)</translation>
    </message>
    <message>
        <source>English, EBAE grade 2</source>
        <translation>Englisch, EBAE Kurzschrift</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ErrorTexts</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele geöffnete Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot;: %3</source>
        <translation>%1: &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>Datei nicht gefunden: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; lässt sich nicht öffnen. %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>line %1, columns %2</source>
        <translation>Zeile %1, Spalten %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> und </translation>
    </message>
    <message>
        <source> and 1 more place</source>
        <translation> und 1 weiteren Stelle</translation>
    </message>
    <message>
        <source> and %1 more places</source>
        <translation> und %1 weiteren Stellen</translation>
    </message>
    <message>
        <source>; and 1 more character</source>
        <translation>; und 1 weiteres Zeichen</translation>
    </message>
    <message>
        <source>; and %1 more characters</source>
        <translation>; und %1 weitere Zeichen</translation>
    </message>
    <message>
        <source>The braille table %1 has no braille for %2</source>
        <translation>Die Brailletabelle %1 kennt kein Braille für %2</translation>
    </message>
    <message>
        <source>The braille table &quot;%1&quot; cannot be used: %2</source>
        <translation>Die Brailletabelle &quot;%1&quot; ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>The braille tables are missing: the folder %1 does not exist; install liblouis-data</source>
        <translation>Die Brailletabellen fehlen: Der Ordner %1 existiert nicht; installieren Sie liblouis-data</translation>
    </message>
    <message>
        <source>The braille table %1 writes %2 with dot 7 or 8, which a six-dot plate cannot hold</source>
        <translation>Die Brailletabelle %1 schreibt %2 mit Punkt 7 oder 8, den eine Sechs-Punkte-Platte nicht tragen kann</translation>
    </message>
    <message>
        <source>There is nothing to print: the text gives no braille cells</source>
        <translation>Es gibt nichts zu drucken: Der Text ergibt keine Braillezellen</translation>
    </message>
    <message>
        <source>There is no print text for the sign: it needs letters to raise above the braille</source>
        <translation>Das Schild hat keinen Drucktext: Es braucht Buchstaben, die über der Braille erhaben stehen</translation>
    </message>
    <message>
        <source>The plate has %1 million facets, more than the %2 million the window shows: take fewer cells, or write it with veltrane-cli</source>
        <translation>Die Platte hat %1 Millionen Facetten, mehr als die %2 Millionen, die das Fenster zeigt: Nehmen Sie weniger Zellen, oder schreiben Sie sie mit veltrane-cli</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::GuideWindow</name>
    <message>
        <source>How to 3D print</source>
        <translation>Anleitung zum 3D-Druck</translation>
    </message>
    <message>
        <source>No web browser could open &quot;%1&quot;; here is the guide that comes with Veltrane.</source>
        <translation>Kein Webbrowser konnte „%1“ öffnen; hier ist die Anleitung, die Veltrane beiliegt.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ModelControls</name>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Solid, %1</source>
        <translation>Massiv, %1</translation>
    </message>
    <message>
        <source>Solid plate, %1 size: %2</source>
        <translation>Massive Platte, Größe %1: %2</translation>
    </message>
    <message>
        <source>Sign, %1</source>
        <translation>Schild, %1</translation>
    </message>
    <message>
        <source>Sign: raised capitals above braille of the %1 size (%2)</source>
        <translation>Schild: erhabene Großbuchstaben über Braille der Größe %1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Model:</source>
        <translation>&amp;Modell:</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateDescription</name>
    <message>
        <source>Empty Braille plate: the text gave no cells</source>
        <translation>Leere Brailleplatte: der Text ergab keine Zellen</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation>1 Zelle</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 Zellen</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>Braille plate, %1</source>
        <translation>Brailleplatte, %1</translation>
    </message>
    <message>
        <source>%1 by %2 by %3 mm</source>
        <translation>%1 × %2 × %3 mm</translation>
    </message>
    <message>
        <source>Sign with raised letters &quot;%1&quot; over braille, %2, %3</source>
        <translation>Schild mit erhabenen Buchstaben „%1“ über Braille, %2, %3</translation>
    </message>
    <message>
        <source>Solid Braille plate, %1, %2</source>
        <translation>Massive Brailleplatte, %1, %2</translation>
    </message>
    <message>
        <source>No Braille plate yet: convert a text</source>
        <translation>Noch keine Brailleplatte: einen Text umwandeln</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateFields</name>
    <message>
        <source>dot diameter</source>
        <translation>Punktdurchmesser</translation>
    </message>
    <message>
        <source>dot height</source>
        <translation>Punkthöhe</translation>
    </message>
    <message>
        <source>dot pitch</source>
        <translation>Punktabstand</translation>
    </message>
    <message>
        <source>cell pitch</source>
        <translation>Zellenabstand</translation>
    </message>
    <message>
        <source>line pitch</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>margin</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>base</source>
        <translation>Sockel</translation>
    </message>
    <message>
        <source>corner radius</source>
        <translation>Eckenradius</translation>
    </message>
    <message>
        <source>hole diameter</source>
        <translation>Lochdurchmesser</translation>
    </message>
    <message>
        <source>Dot diameter</source>
        <translation>Punktdurchmesser</translation>
    </message>
    <message>
        <source>Dot height</source>
        <translation>Punkthöhe</translation>
    </message>
    <message>
        <source>Dot pitch</source>
        <translation>Punktabstand</translation>
    </message>
    <message>
        <source>Cell pitch</source>
        <translation>Zellenabstand</translation>
    </message>
    <message>
        <source>Line pitch</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Sockel</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Eckenradius</translation>
    </message>
    <message>
        <source>Hole diameter</source>
        <translation>Lochdurchmesser</translation>
    </message>
    <message>
        <source> The kept %1 is reset to %2.</source>
        <translation> Der gespeicherte Wert für %1 wird auf %2 zurückgesetzt.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number of millimetres.</source>
        <translation>%1 „%2“ ist keine Zahl in Millimetern.</translation>
    </message>
    <message>
        <source>The printer&apos;s bed side &quot;%1&quot; is not from %2 to %3. The kept bed side is reset to %4.</source>
        <translation>Die Druckbettseite „%1“ liegt nicht zwischen %2 und %3. Die gespeicherte Druckbettseite wird auf %4 zurückgesetzt.</translation>
    </message>
    <message>
        <source>. The kept screw holes and magnets are reset, and the plate lies flat.</source>
        <translation>. Die gespeicherten Schraubenlöcher und Magnete werden zurückgesetzt, und die Platte liegt flach.</translation>
    </message>
    <message>
        <source>hole</source>
        <translation>Loch</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>corner cut</source>
        <translation>Ecke abgeschnitten</translation>
    </message>
    <message>
        <source>cone dots</source>
        <translation>Kegelpunkte</translation>
    </message>
    <message>
        <source>Beyond the %1 preset: %2.</source>
        <translation>Über die Vorgabe %1 hinaus: %2.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateOptionsDialog</name>
    <message>
        <source>Plate options</source>
        <translation>Plattenoptionen</translation>
    </message>
    <message>
        <source>Reset to preset</source>
        <translation>Auf Vorgabe zurücksetzen</translation>
    </message>
    <message>
        <source>The preset&apos;s dot sizes and pitches, and a plain plate: margin 4 mm, base 2 mm, square corners, no hole, no corner cut, dome dots. The printer&apos;s bed, the sign&apos;s letters and the printing and mounting stay.</source>
        <translation>Die Punktgrößen und Abstände der Vorgabe und eine einfache Platte: Rand 4 mm, Sockel 2 mm, eckige Ecken, kein Loch, keine abgeschnittene Ecke, Kuppelpunkte. Das Druckbett, die Buchstaben des Schilds sowie Druck und Montage bleiben.</translation>
    </message>
    <message>
        <source>Braille size</source>
        <translation>Braillegröße</translation>
    </message>
    <message>
        <source>The %1 preset: %2.</source>
        <translation>Die Vorgabe %1: %2.</translation>
    </message>
    <message>
        <source>Dot d&amp;iameter:</source>
        <translation>Punktdurch&amp;messer:</translation>
    </message>
    <message>
        <source>Dot h&amp;eight:</source>
        <translation>Punkt&amp;höhe:</translation>
    </message>
    <message>
        <source>Dot &amp;pitch:</source>
        <translation>Punkt&amp;abstand:</translation>
    </message>
    <message>
        <source>&amp;Cell pitch:</source>
        <translation>&amp;Zellenabstand:</translation>
    </message>
    <message>
        <source>&amp;Line pitch:</source>
        <translation>Zeile&amp;nabstand:</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Rand:</translation>
    </message>
    <message>
        <source>&amp;Base:</source>
        <translation>&amp;Sockel:</translation>
    </message>
    <message>
        <source>Corner &amp;radius:</source>
        <translation>&amp;Eckenradius:</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Eckig</translation>
    </message>
    <message>
        <source>&amp;Hole diameter:</source>
        <translation>&amp;Lochdurchmesser:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Cut the top-right corner (shows which way up)</source>
        <translation>Ecke oben rechts abschneiden (zeigt, wo oben ist)</translation>
    </message>
    <message>
        <source>Dome (print flat)</source>
        <translation>Kuppel (flach drucken)</translation>
    </message>
    <message>
        <source>Rounded cone (print upright)</source>
        <translation>Abgerundeter Kegel (stehend drucken)</translation>
    </message>
    <message>
        <source>&amp;Dots:</source>
        <translation>&amp;Punkte:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>A plate larger than the bed gets a warning</source>
        <translation>Eine Platte, die größer als das Druckbett ist, erhält eine Warnung</translation>
    </message>
    <message>
        <source>Bed &amp;width:</source>
        <translation>Druckbett&amp;breite:</translation>
    </message>
    <message>
        <source>Bed de&amp;pth:</source>
        <translation>Druckbett&amp;tiefe:</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>For the models &quot;Sign, ...&quot;: raised capitals above the braille</source>
        <translation>Für die Modelle „Schild, ...“: erhabene Großbuchstaben über dem Braille</translation>
    </message>
    <message>
        <source>Empty: the text itself, in capitals</source>
        <translation>Leer: der Text selbst, in Großbuchstaben</translation>
    </message>
    <message>
        <source>Print text</source>
        <translation>Schwarzschrifttext</translation>
    </message>
    <message>
        <source>The raised letters, one line of the sign a line; empty: the text itself</source>
        <translation>Die erhabenen Buchstaben, eine Zeile des Schilds je Zeile; leer: der Text selbst</translation>
    </message>
    <message>
        <source>Print te&amp;xt:</source>
        <translation>Schwarzschri&amp;fttext:</translation>
    </message>
    <message>
        <source>Letter hei&amp;ght:</source>
        <translation>Buchstaben&amp;höhe:</translation>
    </message>
    <message>
        <source>ADA: 16 to 51 mm</source>
        <translation>ADA: 16 bis 51 mm</translation>
    </message>
    <message>
        <source>Letter dep&amp;th:</source>
        <translation>Buchstaben&amp;tiefe:</translation>
    </message>
    <message>
        <source>ADA: 0.8 mm or more</source>
        <translation>ADA: 0,8 mm oder mehr</translation>
    </message>
    <message>
        <source>Liberation Sans (the default)</source>
        <translation>Liberation Sans (Standard)</translation>
    </message>
    <message>
        <source>Font file</source>
        <translation>Schriftdatei</translation>
    </message>
    <message>
        <source>Br&amp;owse…</source>
        <translation>Durch&amp;suchen…</translation>
    </message>
    <message>
        <source>Choose a font file</source>
        <translation>Schriftdatei wählen</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>Schri&amp;ft:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>A&amp;usrichtung:</translation>
    </message>
    <message>
        <source>Type a number of millimetres.</source>
        <translation>Eine Zahl in Millimetern eingeben.</translation>
    </message>
    <message>
        <source>Choose the letters&apos; font</source>
        <translation>Schrift der Buchstaben wählen</translation>
    </message>
    <message>
        <source>Fonts (*.ttf *.otf *.ttc *.TTF *.OTF);;All files (*)</source>
        <translation>Schriften (*.ttf *.otf *.ttc *.TTF *.OTF);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PreviewWidget</name>
    <message>
        <source>Fit view</source>
        <translation>Ansicht einpassen</translation>
    </message>
    <message>
        <source>Show the whole plate (Home)</source>
        <translation>Die ganze Platte zeigen (Pos1)</translation>
    </message>
    <message>
        <source>Shows the whole plate again</source>
        <translation>Zeigt wieder die ganze Platte</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PrintChoices</name>
    <message>
        <source>%1 &quot;%2&quot; is not known. It is reset.</source>
        <translation>%1 „%2“ ist unbekannt. Es wird zurückgesetzt.</translation>
    </message>
    <message>
        <source>The way a plate is printed</source>
        <translation>Die Druckausrichtung der Platte</translation>
    </message>
    <message>
        <source>The screw</source>
        <translation>Die Schraube</translation>
    </message>
    <message>
        <source>The magnets&apos; size</source>
        <translation>Die Magnetgröße</translation>
    </message>
    <message>
        <source>The plate&apos;s colour</source>
        <translation>Die Farbe der Platte</translation>
    </message>
    <message>
        <source>The raised part&apos;s colour</source>
        <translation>Die Farbe des erhabenen Teils</translation>
    </message>
    <message>
        <source>The sign standard</source>
        <translation>Die Schildnorm</translation>
    </message>
    <message>
        <source>upright on a foot</source>
        <translation>stehend auf einem Fuß</translation>
    </message>
    <message>
        <source>tilted back 75 degrees on a foot</source>
        <translation>um 75 Grad nach hinten geneigt auf einem Fuß</translation>
    </message>
    <message>
        <source>screw holes %1</source>
        <translation>Schraubenlöcher %1</translation>
    </message>
    <message>
        <source>magnets %1</source>
        <translation>Magnete %1</translation>
    </message>
    <message>
        <source>Printing: %1.</source>
        <translation>Druck: %1.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PrintSection</name>
    <message>
        <source>Printing and mounting</source>
        <translation>Druck und Montage</translation>
    </message>
    <message>
        <source>&amp;Two colours</source>
        <translation>&amp;Zwei Farben</translation>
    </message>
    <message>
        <source>The dots and letters as a part of their own in the raised colour: a filament change at the plate&apos;s top when printed flat, a second extruder when standing</source>
        <translation>Die Punkte und Buchstaben als eigenes Teil in der erhabenen Farbe: ein Filamentwechsel an der Oberseite der Platte, wenn sie flach gedruckt wird, ein zweiter Extruder, wenn sie steht</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Farben:</translation>
    </message>
    <message>
        <source>Flat, dots up</source>
        <translation>Flach, Punkte oben</translation>
    </message>
    <message>
        <source>Upright, on a foot</source>
        <translation>Stehend, auf einem Fuß</translation>
    </message>
    <message>
        <source>Tilted back 75°, on a foot</source>
        <translation>75° nach hinten geneigt, auf einem Fuß</translation>
    </message>
    <message>
        <source>Standing plates print their dots best as rounded cones; a foot along the bottom edge keeps them up without supports</source>
        <translation>Stehende Platten drucken ihre Punkte am besten als abgerundete Kegel; ein Fuß an der Unterkante hält sie ohne Stützstrukturen aufrecht</translation>
    </message>
    <message>
        <source>Print &amp;standing:</source>
        <translation>&amp;Stehend drucken:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>M3, countersunk</source>
        <translation>M3, versenkt</translation>
    </message>
    <message>
        <source>M4, countersunk</source>
        <translation>M4, versenkt</translation>
    </message>
    <message>
        <source>Countersunk, of a diameter</source>
        <translation>Versenkt, mit Durchmesser</translation>
    </message>
    <message>
        <source>Two holes, one at each end of the plate, outside the braille&apos;s margin</source>
        <translation>Zwei Löcher, eines an jedem Ende der Platte, außerhalb des Braillerands</translation>
    </message>
    <message>
        <source>Screw holes</source>
        <translation>Schraubenlöcher</translation>
    </message>
    <message>
        <source>Screw diameter</source>
        <translation>Schraubendurchmesser</translation>
    </message>
    <message>
        <source>Scre&amp;w holes:</source>
        <translation>Schrau&amp;benlöcher:</translation>
    </message>
    <message>
        <source>Pockets for &amp;magnets</source>
        <translation>Taschen für &amp;Magnete</translation>
    </message>
    <message>
        <source>Round pockets in the back, 0.2 mm larger than the magnets, with at least 0.8 mm of plate above them</source>
        <translation>Runde Taschen in der Rückseite, 0,2 mm größer als die Magnete, mit mindestens 0,8 mm Platte darüber</translation>
    </message>
    <message>
        <source>Magnet diameter</source>
        <translation>Magnetdurchmesser</translation>
    </message>
    <message>
        <source>Magnet height</source>
        <translation>Magnethöhe</translation>
    </message>
    <message>
        <source>Magnets:</source>
        <translation>Magnete:</translation>
    </message>
    <message>
        <source>No standard</source>
        <translation>Keine Norm</translation>
    </message>
    <message>
        <source>After each Convert the status line says which of its rules the plate meets</source>
        <translation>Nach jedem Umwandeln sagt die Statuszeile, welche ihrer Regeln die Platte erfüllt</translation>
    </message>
    <message>
        <source>Check a&amp;gainst:</source>
        <translation>Prüfen &amp;gegen:</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Platte</translation>
    </message>
    <message>
        <source>Raised part</source>
        <translation>Erhabener Teil</translation>
    </message>
    <message>
        <source>%1 colour</source>
        <translation>Farbe: %1</translation>
    </message>
    <message>
        <source>Raised</source>
        <translation>Erhaben</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, press to choose another</source>
        <translation>%1, drücken, um eine andere zu wählen</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::SaveDialog</name>
    <message>
        <source>This plate cannot be saved as a .%1 file: its files are %2. Choose the solid plate for a 3MF file, or name the file %3.</source>
        <translation>Diese Platte kann nicht als .%1-Datei gespeichert werden: ihre Dateien sind %2. Wählen Sie die massive Platte für eine 3MF-Datei, oder nennen Sie die Datei %3.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>Stl 3d file (*.stl)</source>
        <translation>STL-3D-Datei (*.stl)</translation>
    </message>
    <message>
        <source>Binary STL (*.stl)</source>
        <translation>Binäres STL (*.stl)</translation>
    </message>
    <message>
        <source>3MF print-ready (*.3mf)</source>
        <translation>3MF, druckfertig (*.3mf)</translation>
    </message>
    <message>
        <source>Braille text for embossers (*.brf)</source>
        <translation>Brailletext für Brailledrucker (*.brf)</translation>
    </message>
    <message>
        <source>Unicode braille (*.txt)</source>
        <translation>Unicode-Braille (*.txt)</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::SignChoices</name>
    <message>
        <source>Letter height</source>
        <translation>Buchstabenhöhe</translation>
    </message>
    <message>
        <source>letter height</source>
        <translation>Buchstabenhöhe</translation>
    </message>
    <message>
        <source>Letter depth</source>
        <translation>Buchstabentiefe</translation>
    </message>
    <message>
        <source>letter depth</source>
        <translation>Buchstabentiefe</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number of millimetres.</source>
        <translation>%1 „%2“ ist keine Zahl in Millimetern.</translation>
    </message>
    <message>
        <source> The kept %1 is reset to %2.</source>
        <translation> Der gespeicherte Wert für %1 wird auf %2 zurückgesetzt.</translation>
    </message>
    <message>
        <source>print text &quot;%1&quot;</source>
        <translation>Schwarzschrift „%1“</translation>
    </message>
    <message>
        <source>%1 deep</source>
        <translation>%1 tief</translation>
    </message>
    <message>
        <source>font %1</source>
        <translation>Schrift %1</translation>
    </message>
    <message>
        <source>centred</source>
        <translation>zentriert</translation>
    </message>
    <message>
        <source>Letters: %1.</source>
        <translation>Buchstaben: %1.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TForm1</name>
    <message>
        <source>Insert text here and press convert. Why not use it to create a keychain, tag, or even 3D printable pages?</source>
        <translation>Text hier eingeben und Umwandeln drücken. Wie wäre es mit einem Schlüsselanhänger, einem Etikett oder sogar 3D-druckbaren Seiten?</translation>
    </message>
    <message>
        <source>Save your braille 3d model to Ascii STL file</source>
        <translation>Braille-3D-Modell als ASCII-STL-Datei speichern</translation>
    </message>
    <message>
        <source>Save your braille plate, ready to print</source>
        <translation>Brailleplatte druckfertig speichern</translation>
    </message>
    <message>
        <source>The plate shown is out of date: Convert shows the changes, and Save converts first.</source>
        <translation>Die gezeigte Platte ist veraltet: Umwandeln zeigt die Änderungen, und Speichern wandelt zuerst um.</translation>
    </message>
    <message>
        <source>The plate is incomplete: its conversion stopped on an error. Convert again before saving</source>
        <translation>Die Platte ist unvollständig: ihre Umwandlung brach mit einem Fehler ab. Vor dem Speichern erneut umwandeln</translation>
    </message>
    <message>
        <source>No program could open the page on 3D printing; open it by hand: &quot;%1&quot;</source>
        <translation>Kein Programm konnte die Seite zum 3D-Druck öffnen; bitte von Hand öffnen: „%1“</translation>
    </message>
    <message>
        <source>The address of the page on 3D printing, &quot;%1&quot;, is refused: only http, https and file addresses are opened</source>
        <translation>Die Adresse der Seite zum 3D-Druck, „%1“, wird abgelehnt: nur http-, https- und file-Adressen werden geöffnet</translation>
    </message>
    <message>
        <source>Left click and drag to rotate, mouse wheel to zoom</source>
        <translation>Linksklick und Ziehen zum Drehen, Mausrad zum Zoomen</translation>
    </message>
    <message>
        <source>Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? &apos;) </source>
        <translation>Umzuwandelnder Text: Buchstaben (a..z, A..Z), Ziffern, Satzzeichen (, . : ; ! ? &apos;) </translation>
    </message>
    <message>
        <source>Col length: %1</source>
        <translation>Spalten: %1</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file</source>
        <translation>Erfahren, wie diese Datei 3D-gedruckt wird</translation>
    </message>
    <message>
        <source>Plate options…</source>
        <translation>Plattenoptionen…</translation>
    </message>
    <message>
        <source>Insert text to be converted to Braille</source>
        <translation>Text für Braille eingeben</translation>
    </message>
    <message>
        <source>Convert was cancelled.</source>
        <translation>Umwandeln wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Converting the labels</source>
        <translation>Umwandlung der Etiketten</translation>
    </message>
    <message>
        <source>A sheet&apos;s labels lie flat in one colour, without screw holes or magnets.</source>
        <translation>Die Etiketten eines Bogens liegen flach, in einer Farbe, ohne Schraubenlöcher oder Magnete.</translation>
    </message>
    <message>
        <source>The guide on 3D printing that comes with the program is missing</source>
        <translation>Die Anleitung zum 3D-Druck, die dem Programm beiliegt, fehlt</translation>
    </message>
    <message>
        <source>; the guide that comes with the program is opened instead</source>
        <translation>; stattdessen wird die Anleitung geöffnet, die dem Programm beiliegt</translation>
    </message>
    <message>
        <source>Text cut to its first %1 characters: a plate holds at most %2 cells.</source>
        <translation>Text auf seine ersten %1 Zeichen gekürzt: eine Platte fasst höchstens %2 Zellen.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Saving the sheet</source>
        <translation>Bogen wird gespeichert</translation>
    </message>
    <message>
        <source>Save was cancelled after %1 of %2 beds.</source>
        <translation>Speichern wurde nach %1 von %2 Druckbetten abgebrochen.</translation>
    </message>
    <message>
        <source>Sheet saved on %1 beds: %2 to %3.</source>
        <translation>Bogen auf %1 Druckbetten gespeichert: %2 bis %3.</translation>
    </message>
    <message>
        <source>The text to convert (Enter converts it)</source>
        <translation>Der umzuwandelnde Text (Eingabetaste wandelt ihn um)</translation>
    </message>
    <message>
        <source>Column length: cells per row, 1 to 20 (arrow keys)</source>
        <translation>Spaltenzahl: Zellen je Zeile, 1 bis 20 (Pfeiltasten)</translation>
    </message>
    <message>
        <source>Convert the text into a Braille plate (Enter)</source>
        <translation>Den Text in eine Brailleplatte umwandeln (Eingabetaste)</translation>
    </message>
    <message>
        <source>Save the plate as a file to print: STL, or 3MF for the solid plate (Ctrl+S)</source>
        <translation>Die Platte als Druckdatei speichern: STL, oder 3MF für die massive Platte (Strg+S)</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file (F1)</source>
        <translation>Erfahren, wie diese Datei 3D-gedruckt wird (F1)</translation>
    </message>
    <message>
        <source>Text to be converted</source>
        <translation>Umzuwandelnder Text</translation>
    </message>
    <message>
        <source> Enter converts.</source>
        <translation> Die Eingabetaste wandelt um.</translation>
    </message>
    <message>
        <source>Column length</source>
        <translation>Spaltenzahl</translation>
    </message>
    <message>
        <source>Cells per row, 1 to 20. Arrow keys change it.</source>
        <translation>Zellen je Zeile, 1 bis 20. Die Pfeiltasten ändern sie.</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Converts the text into a Braille plate. Shortcut: Enter.</source>
        <translation>Wandelt den Text in eine Brailleplatte um. Tastenkürzel: Eingabetaste.</translation>
    </message>
    <message>
        <source>Save 3D model</source>
        <translation>3D-Modell speichern</translation>
    </message>
    <message>
        <source>Saves the plate as a file to print: STL, or 3MF for the solid plate. Shortcut: Ctrl+S.</source>
        <translation>Speichert die Platte als Druckdatei: STL, oder 3MF für die massive Platte. Tastenkürzel: Strg+S.</translation>
    </message>
    <message>
        <source>How to 3D print</source>
        <translation>Anleitung zum 3D-Druck</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file. Shortcut: F1.</source>
        <translation>Erfahren, wie diese Datei 3D-gedruckt wird. Tastenkürzel: F1.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Closes Veltrane.</source>
        <translation>Schließt Veltrane.</translation>
    </message>
    <message>
        <source>Braille</source>
        <translation>Braille</translation>
    </message>
    <message>
        <source>The plate&apos;s rows in Unicode braille, one row a line, for a braille display or for copying.</source>
        <translation>Die Zeilen der Platte in Unicode-Braille, eine Zeile je Zeile, für eine Braillezeile oder zum Kopieren.</translation>
    </message>
    <message>
        <source>What the rows read as, read back by the braille mode: a check, not a proof.</source>
        <translation>Wie sich die Zeilen lesen, rückübersetzt von der Brailleart: eine Kontrolle, kein Beweis.</translation>
    </message>
    <message>
        <source>3D view</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>The outcome of the last action</source>
        <translation>Das Ergebnis der letzten Aktion</translation>
    </message>
    <message>
        <source>Tiles, or the solid plate or a sign in a braille size. Shortcut: Alt+M.</source>
        <translation>Kacheln, oder die massive Platte oder ein Schild in einer Braillegröße. Tastenkürzel: Alt+M.</translation>
    </message>
    <message>
        <source>Tiles, or the solid plate or a sign in a braille size (Alt+M)</source>
        <translation>Kacheln, oder die massive Platte oder ein Schild in einer Braillegröße (Alt+M)</translation>
    </message>
    <message>
        <source>Plate options</source>
        <translation>Plattenoptionen</translation>
    </message>
    <message>
        <source>The solid plate&apos;s dot sizes, margin, base, corners, hole and dot shape, the printer&apos;s bed, and a sign&apos;s letters</source>
        <translation>Punktgrößen, Rand, Sockel, Ecken, Loch und Punktform der massiven Platte, das Druckbett und die Buchstaben eines Schilds</translation>
    </message>
    <message>
        <source>The braille mode cannot read these rows back: %1</source>
        <translation>Die Brailleart kann diese Zeilen nicht rückübersetzen: %1</translation>
    </message>
    <message>
        <source>The last Convert stopped on an error: the plate shown is incomplete.</source>
        <translation>Das letzte Umwandeln brach mit einem Fehler ab: die gezeigte Platte ist unvollständig.</translation>
    </message>
    <message>
        <source>The last Convert stopped on an error: the plate shown is from before it.</source>
        <translation>Das letzte Umwandeln brach mit einem Fehler ab: die gezeigte Platte ist von davor.</translation>
    </message>
    <message>
        <source>, incomplete: its conversion stopped on an error</source>
        <translation>, unvollständig: ihre Umwandlung brach mit einem Fehler ab</translation>
    </message>
    <message>
        <source>, out of date: press Convert</source>
        <translation>, veraltet: Umwandeln drücken</translation>
    </message>
    <message>
        <source>One label per line makes a sheet of solid plates or signs, not of tiles: choose a Solid or Sign model</source>
        <translation>Ein Etikett je Zeile ergibt einen Bogen massiver Platten oder Schilder, nicht aus Kacheln: ein Modell „Massiv“ oder „Schild“ wählen</translation>
    </message>
    <message>
        <source>Each sign of a sheet raises the text of its own line.</source>
        <translation>Jedes Schild eines Bogens trägt den Text seiner eigenen Zeile erhaben.</translation>
    </message>
    <message>
        <source>%1 (uncertain: translated again, these words do not give the plate&apos;s cells)</source>
        <translation>%1 (unsicher: erneut übersetzt ergeben diese Wörter nicht die Zellen der Platte)</translation>
    </message>
    <message>
        <source>CONVERT</source>
        <translation>UMWANDELN</translation>
    </message>
    <message>
        <source>SAVE 3D MODEL</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>BEENDEN</translation>
    </message>
    <message>
        <source>HOW TO 3D PRINT</source>
        <translation>3D-DRUCK</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TableChooserDialog</name>
    <message>
        <source>Braille table</source>
        <translation>Brailletabelle</translation>
    </message>
    <message>
        <source>Search: language, name or file</source>
        <translation>Suche: Sprache, Name oder Datei</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TableCompiler</name>
    <message>
        <source>Compiling the braille table</source>
        <translation>Kompilieren der Brailletabelle</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TranslationControls</name>
    <message>
        <source>Other table…</source>
        <translation>Andere Tabelle…</translation>
    </message>
    <message>
        <source>Text to be converted: </source>
        <translation>Umzuwandelnder Text: </translation>
    </message>
    <message>
        <source>Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? &apos;) </source>
        <translation>Buchstaben (a..z, A..Z), Ziffern, Satzzeichen (, . : ; ! ? &apos;) </translation>
    </message>
    <message>
        <source>Braille:</source>
        <translation>Braille:</translation>
    </message>
    <message>
        <source>Braille code</source>
        <translation>Braillesystem</translation>
    </message>
    <message>
        <source>How the text becomes braille: Basic, the built-in table, or a liblouis table. Up and Down choose.</source>
        <translation>Wie der Text zu Braille wird: Basic, die eingebaute Tabelle, oder eine liblouis-Tabelle. Auf und Ab wählen.</translation>
    </message>
    <message>
        <source>Basic is a simplified code (a number sign before each digit, no letter sign after digits, no contractions): signs that braille readers read should use a UEB or national table.</source>
        <translation>Basic ist ein vereinfachtes System (ein Zahlenzeichen vor jeder Ziffer, kein Buchstabenzeichen nach Ziffern, keine Kürzungen): Schilder für Brailleleser sollten eine UEB- oder nationale Tabelle verwenden.</translation>
    </message>
    <message>
        <source>Keep words whole</source>
        <translation>Ganze Wörter</translation>
    </message>
    <message>
        <source>Starts a word that does not fit in the rest of a row on the next row, and divides only a word longer than a row. On by default for a liblouis table.</source>
        <translation>Beginnt ein Wort, das nicht mehr in den Rest einer Zeile passt, in der nächsten Zeile und trennt nur ein Wort, das länger als eine Zeile ist. Bei einer liblouis-Tabelle standardmäßig an.</translation>
    </message>
    <message>
        <source>Start a word that does not fit on the next row</source>
        <translation>Ein Wort, das nicht passt, in der nächsten Zeile beginnen</translation>
    </message>
    <message>
        <source>Drop unknown</source>
        <translation>Ohne Unbekannte</translation>
    </message>
    <message>
        <source>Drop unknown characters</source>
        <translation>Unbekannte Zeichen weglassen</translation>
    </message>
    <message>
        <source>Leaves out the characters the braille table does not define, and names them on the status line. Off, they stop Convert with an error naming each.</source>
        <translation>Lässt die Zeichen weg, die die Brailletabelle nicht definiert, und nennt sie in der Statuszeile. Aus, halten sie das Umwandeln mit einem Fehler an, der jedes nennt.</translation>
    </message>
    <message>
        <source>Leave out characters the braille table does not define, instead of stopping with an error</source>
        <translation>Zeichen weglassen, die die Brailletabelle nicht definiert, statt mit einem Fehler anzuhalten</translation>
    </message>
    <message>
        <source>One label per line</source>
        <translation>Ein Etikett je Zeile</translation>
    </message>
    <message>
        <source>Each line of the text a label, all on one sheet</source>
        <translation>Jede Zeile des Texts ein Etikett, alle auf einem Bogen</translation>
    </message>
    <message>
        <source>. The braille mode is back to Basic</source>
        <translation>. Die Brailleart ist wieder Basic</translation>
    </message>
    <message>
        <source>Check &quot;Drop unknown&quot; beside the Braille selector to leave them out</source>
        <translation>„Ohne Unbekannte“ neben der Braille-Auswahl ankreuzen, um sie wegzulassen</translation>
    </message>
    <message>
        <source>Letters, numbers and the punctuation , . : ; ! ? &apos; become Braille cells.</source>
        <translation>Buchstaben, Ziffern und die Satzzeichen , . : ; ! ? &apos; werden zu Braillezellen.</translation>
    </message>
    <message>
        <source>Any text: %1.</source>
        <translation>Beliebiger Text: %1.</translation>
    </message>
    <message>
        <source>Any text: %1</source>
        <translation>Beliebiger Text: %1</translation>
    </message>
    <message>
        <source>Makes each line of the text a label of its own, all of them placed on the printer&apos;s bed as one sheet of solid plates or signs, as the Model says. Shift+Enter starts a new line.</source>
        <translation>Macht jede Zeile des Texts zu einem eigenen Etikett, alle zusammen als ein Bogen massiver Platten oder Schilder auf dem Druckbett angeordnet, wie das Modell sagt. Umschalt+Eingabetaste beginnt eine neue Zeile.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::WindowTexts</name>
    <message>
        <source>Veltrane started.</source>
        <translation>Veltrane gestartet.</translation>
    </message>
    <message>
        <source>Save file was cancelled</source>
        <translation>Speichern wurde abgebrochen</translation>
    </message>
    <message>
        <source>STL keeps no colours: the plate and the raised part are two files that line up when loaded together (load the second as a part of the first).</source>
        <translation>STL speichert keine Farben: die Platte und der erhabene Teil sind zwei Dateien, die zusammen geladen deckungsgleich sind (die zweite als Teil der ersten laden).</translation>
    </message>
    <message>
        <source>; plate and raised part apart</source>
        <translation>; Platte und erhabener Teil getrennt</translation>
    </message>
    <message>
        <source>; standing upright on a foot</source>
        <translation>; stehend auf einem Fuß</translation>
    </message>
    <message>
        <source>; tilted back 75 degrees on a foot</source>
        <translation>; um 75 Grad nach hinten geneigt auf einem Fuß</translation>
    </message>
    <message>
        <source>File : %1 saved successfully.</source>
        <translation>Datei %1 erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 Etikett</translation>
    </message>
    <message>
        <source>%1 labels</source>
        <translation>%1 Etiketten</translation>
    </message>
    <message>
        <source>1 plate</source>
        <translation>1 Platte</translation>
    </message>
    <message>
        <source>%1 plates</source>
        <translation>%1 Platten</translation>
    </message>
    <message>
        <source>1 bed</source>
        <translation>1 Druckbett</translation>
    </message>
    <message>
        <source>%1 beds</source>
        <translation>%1 Druckbetten</translation>
    </message>
    <message>
        <source>Sheet: %1, %2 on %3.</source>
        <translation>Bogen: %1, %2 auf %3.</translation>
    </message>
    <message>
        <source>Sheet: %1 on %2.</source>
        <translation>Bogen: %1 auf %2.</translation>
    </message>
    <message>
        <source>the plate is %1, larger than the bed (%2)</source>
        <translation>die Platte misst %1, größer als das Druckbett (%2)</translation>
    </message>
    <message>
        <source>Warning: %1.</source>
        <translation>Warnung: %1.</translation>
    </message>
    <message>
        <source>Text converted in %1 cols and %2 rows.</source>
        <translation>Text umgewandelt in %1 Spalten und %2 Zeilen.</translation>
    </message>
    <message>
        <source> Solid plate %1 mm, %2 facets</source>
        <translation> Massive Platte %1 mm, %2 Facetten</translation>
    </message>
    <message>
        <source> Sign %1 mm, %2 facets; letters %3 high, stroke %4</source>
        <translation> Schild %1 mm, %2 Facetten; Buchstaben %3 hoch, Strichstärke %4</translation>
    </message>
    <message>
        <source>, gap %1</source>
        <translation>, Abstand %1</translation>
    </message>
    <message>
        <source>%1 must be a number of millimetres</source>
        <translation>%1 muss eine Zahl in Millimetern sein</translation>
    </message>
    <message>
        <source>%1 must be zero or more, not %2</source>
        <translation>%1 muss null oder mehr sein, nicht %2</translation>
    </message>
    <message>
        <source>%1 must be more than zero, not %2</source>
        <translation>%1 muss größer als null sein, nicht %2</translation>
    </message>
    <message>
        <source>%1 %2 is less than %3: no printer makes a feature that small</source>
        <translation>%1 %2 ist kleiner als %3: so feine Details druckt kein Drucker</translation>
    </message>
    <message>
        <source>%1 %2 is less than %3: a thinner plate does not hold together</source>
        <translation>%1 %2 ist kleiner als %3: eine dünnere Platte hält nicht zusammen</translation>
    </message>
    <message>
        <source>Corner radius %1 is more than the margin allows: at most %2</source>
        <translation>Eckenradius %1 ist größer, als der Rand erlaubt: höchstens %2</translation>
    </message>
    <message>
        <source>Hole diameter %1 does not fit: this plate has no room for a hole</source>
        <translation>Lochdurchmesser %1 passt nicht: diese Platte hat keinen Platz für ein Loch</translation>
    </message>
    <message>
        <source>Hole diameter %1 is too large for this plate: at most %2</source>
        <translation>Lochdurchmesser %1 ist zu groß für diese Platte: höchstens %2</translation>
    </message>
    <message>
        <source>Letter height %1 is less than %2, the least that prints as letters</source>
        <translation>Buchstabenhöhe %1 ist kleiner als %2, das Mindeste, das sich als Buchstaben druckt</translation>
    </message>
    <message>
        <source>Letter height %1 is more than %2, the most the ADA allows for tactile characters (16 to 51 mm)</source>
        <translation>Buchstabenhöhe %1 ist größer als %2, das Höchste, das die ADA für taktile Zeichen erlaubt (16 bis 51 mm)</translation>
    </message>
    <message>
        <source>Letter height %1 is below the ADA minimum of %2 for tactile characters</source>
        <translation>Buchstabenhöhe %1 liegt unter dem ADA-Minimum von %2 für taktile Zeichen</translation>
    </message>
    <message>
        <source>Letter depth %1 is less than %2, the least the ADA allows for raised characters</source>
        <translation>Buchstabentiefe %1 ist kleiner als %2, das Mindeste, das die ADA für erhabene Zeichen erlaubt</translation>
    </message>
    <message>
        <source>%1 %2 is more than %3</source>
        <translation>%1 %2 ist größer als %3</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; of an earlier sheet of more beds is left as it was: it is not part of this sheet</source>
        <translation>die Datei &quot;%1&quot; eines früheren Bogens mit mehr Druckbetten bleibt, wie sie war: sie gehört nicht zu diesem Bogen</translation>
    </message>
    <message>
        <source>the files &quot;%1&quot; and &quot;%2&quot; of an earlier sheet of more beds are left as they were: they are not part of this sheet</source>
        <translation>die Dateien &quot;%1&quot; und &quot;%2&quot; eines früheren Bogens mit mehr Druckbetten bleiben, wie sie waren: sie gehören nicht zu diesem Bogen</translation>
    </message>
    <message>
        <source>the %1 files &quot;%2&quot; to &quot;%3&quot; of an earlier sheet of more beds are left as they were: they are not part of this sheet</source>
        <translation>die %1 Dateien &quot;%2&quot; bis &quot;%3&quot; eines früheren Bogens mit mehr Druckbetten bleiben, wie sie waren: sie gehören nicht zu diesem Bogen</translation>
    </message>
    <message>
        <source>Dot diameter</source>
        <translation>Punktdurchmesser</translation>
    </message>
    <message>
        <source>Dot height</source>
        <translation>Punkthöhe</translation>
    </message>
    <message>
        <source>Dot pitch</source>
        <translation>Punktabstand</translation>
    </message>
    <message>
        <source>Cell pitch</source>
        <translation>Zellenabstand</translation>
    </message>
    <message>
        <source>Line pitch</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Letter height</source>
        <translation>Buchstabenhöhe</translation>
    </message>
    <message>
        <source>Letter stroke</source>
        <translation>Strichstärke</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Buchstabenabstand</translation>
    </message>
    <message>
        <source>Letter relief</source>
        <translation>Buchstabenrelief</translation>
    </message>
    <message>
        <source>Braille distance</source>
        <translation>Abstand zur Braille</translation>
    </message>
    <message>
        <source>Braille grade</source>
        <translation>Braille-Grad</translation>
    </message>
    <message>
        <source>uncontracted</source>
        <translation>Vollschrift</translation>
    </message>
    <message>
        <source>partly contracted</source>
        <translation>teilweise Kurzschrift</translation>
    </message>
    <message>
        <source>contracted</source>
        <translation>Kurzschrift</translation>
    </message>
    <message>
        <source>not stated by the table</source>
        <translation>von der Tabelle nicht angegeben</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>not measured (no word has two letters)</source>
        <translation>nicht gemessen (kein Wort hat zwei Buchstaben)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Australia NCC and AS 1428, ABA braille</source>
        <translation>Australien NCC und AS 1428, ABA-Braille</translation>
    </message>
    <message>
        <source>California CBC 11B-703</source>
        <translation>Kalifornien CBC 11B-703</translation>
    </message>
    <message>
        <source>DIN 32986 and DIN 32976</source>
        <translation>DIN 32986 und DIN 32976</translation>
    </message>
    <message>
        <source>US ADA 2010 §703</source>
        <translation>US-ADA 2010 §703</translation>
    </message>
    <message>
        <source>Checked against %1: %2 rules, all ok.</source>
        <translation>Geprüft nach %1: %2 Regeln, alle erfüllt.</translation>
    </message>
    <message>
        <source>Checked against %1: %2 of %3 rules outside: %4.</source>
        <translation>Geprüft nach %1: %2 von %3 Regeln nicht erfüllt: %4.</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>veltrane::ui::WorkProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
</context>
</TS>
