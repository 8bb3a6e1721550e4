<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>veltrane::ui::BraillePanel</name>
    <message>
        <source>&amp;Braille:</source>
        <translation>&amp;Braille :</translation>
    </message>
    <message>
        <source>Reads as:</source>
        <translation>Se lit :</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::BrailleTables</name>
    <message>
        <source>English UEB grade 1</source>
        <translation>Anglais UEB intégral</translation>
    </message>
    <message>
        <source>English, UEB grade 1</source>
        <translation>anglais, UEB intégral</translation>
    </message>
    <message>
        <source>English UEB grade 2</source>
        <translation>Anglais UEB abrégé</translation>
    </message>
    <message>
        <source>English, UEB grade 2</source>
        <translation>anglais, UEB abrégé</translation>
    </message>
    <message>
        <source>German grade 1</source>
        <translation>Allemand intégral</translation>
    </message>
    <message>
        <source>German, grade 1</source>
        <translation>allemand, intégral</translation>
    </message>
    <message>
        <source>German grade 2</source>
        <translation>Allemand abrégé</translation>
    </message>
    <message>
        <source>German, grade 2</source>
        <translation>allemand, abrégé</translation>
    </message>
    <message>
        <source>French grade 1</source>
        <translation>Français intégral</translation>
    </message>
    <message>
        <source>French, uncontracted</source>
        <translation>français, braille intégral</translation>
    </message>
    <message>
        <source>French grade 2</source>
        <translation>Français abrégé</translation>
    </message>
    <message>
        <source>French, contracted</source>
        <translation>français, braille abrégé</translation>
    </message>
    <message>
        <source>Spanish grade 1</source>
        <translation>Espagnol intégral</translation>
    </message>
    <message>
        <source>Spanish, grade 1</source>
        <translation>espagnol, intégral</translation>
    </message>
    <message>
        <source>Spanish grade 2</source>
        <translation>Espagnol abrégé</translation>
    </message>
    <message>
        <source>Spanish, grade 2</source>
        <translation>espagnol, abrégé</translation>
    </message>
    <message>
        <source>Italian grade 1</source>
        <translation>Italien intégral</translation>
    </message>
    <message>
        <source>Italian, uncontracted</source>
        <translation>italien, braille intégral</translation>
    </message>
    <message>
        <source>Dutch grade 1</source>
        <translation>Néerlandais intégral</translation>
    </message>
    <message>
        <source>Dutch, uncontracted</source>
        <translation>néerlandais, braille intégral</translation>
    </message>
    <message>
        <source>Portuguese grade 1</source>
        <translation>Portugais intégral</translation>
    </message>
    <message>
        <source>Portuguese, grade 1</source>
        <translation>portugais, intégral</translation>
    </message>
    <message>
        <source>Danish grade 1</source>
        <translation>Danois intégral</translation>
    </message>
    <message>
        <source>Danish, uncontracted</source>
        <translation>danois, braille intégral</translation>
    </message>
    <message>
        <source>Norwegian grade 1</source>
        <translation>Norvégien intégral</translation>
    </message>
    <message>
        <source>Norwegian, uncontracted</source>
        <translation>norvégien, braille intégral</translation>
    </message>
    <message>
        <source>Czech grade 1</source>
        <translation>Tchèque intégral</translation>
    </message>
    <message>
        <source>Czech, uncontracted</source>
        <translation>tchèque, braille intégral</translation>
    </message>
    <message>
        <source>English EBAE grade 2 (US, before UEB)</source>
        <translation>Anglais EBAE abrégé (États-Unis, avant l&apos;UEB)</translation>
    </message>
    <message>
        <source>English, EBAE grade 2</source>
        <translation>anglais, EBAE abrégé</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ErrorTexts</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot;: %3</source>
        <translation>%1 : &quot;%2&quot; : %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>File not found: &quot;%1&quot;</source>
        <translation>Fichier introuvable : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>line %1, columns %2</source>
        <translation>ligne %1, colonnes %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation> ; </translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> et </translation>
    </message>
    <message>
        <source> and 1 more place</source>
        <translation> et 1 autre endroit</translation>
    </message>
    <message>
        <source> and %1 more places</source>
        <translation> et %1 autres endroits</translation>
    </message>
    <message>
        <source>; and 1 more character</source>
        <translation> ; et 1 autre caractère</translation>
    </message>
    <message>
        <source>; and %1 more characters</source>
        <translation> ; et %1 autres caractères</translation>
    </message>
    <message>
        <source>The braille table %1 has no braille for %2</source>
        <translation>La table braille %1 n&apos;a pas de braille pour %2</translation>
    </message>
    <message>
        <source>The braille table &quot;%1&quot; cannot be used: %2</source>
        <translation>La table braille &quot;%1&quot; est inutilisable : %2</translation>
    </message>
    <message>
        <source>The braille tables are missing: the folder %1 does not exist; install liblouis-data</source>
        <translation>Les tables braille sont absentes : le dossier %1 n&apos;existe pas ; installez liblouis-data</translation>
    </message>
    <message>
        <source>The braille table %1 writes %2 with dot 7 or 8, which a six-dot plate cannot hold</source>
        <translation>La table braille %1 écrit %2 avec le point 7 ou 8, qu&apos;une plaque à six points ne peut pas porter</translation>
    </message>
    <message>
        <source>There is nothing to print: the text gives no braille cells</source>
        <translation>Il n&apos;y a rien à imprimer : le texte ne donne aucune cellule braille</translation>
    </message>
    <message>
        <source>There is no print text for the sign: it needs letters to raise above the braille</source>
        <translation>Le panneau n&apos;a pas de texte imprimé : il lui faut des lettres à mettre en relief au-dessus du braille</translation>
    </message>
    <message>
        <source>The plate has %1 million facets, more than the %2 million the window shows: take fewer cells, or write it with veltrane-cli</source>
        <translation>La plaque a %1 millions de facettes, plus que les %2 millions que la fenêtre affiche : prenez moins de cellules, ou écrivez-la avec veltrane-cli</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::GuideWindow</name>
    <message>
        <source>How to 3D print</source>
        <translation>Imprimer en 3D</translation>
    </message>
    <message>
        <source>No web browser could open &quot;%1&quot;; here is the guide that comes with Veltrane.</source>
        <translation>Aucun navigateur web n&apos;a pu ouvrir « %1 » ; voici le guide fourni avec Veltrane.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ModelControls</name>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Carreaux</translation>
    </message>
    <message>
        <source>Solid, %1</source>
        <translation>Plaque pleine, %1</translation>
    </message>
    <message>
        <source>Solid plate, %1 size: %2</source>
        <translation>Plaque pleine, format %1 : %2</translation>
    </message>
    <message>
        <source>Sign, %1</source>
        <translation>Panneau, %1</translation>
    </message>
    <message>
        <source>Sign: raised capitals above braille of the %1 size (%2)</source>
        <translation>Panneau : capitales en relief au-dessus du braille au format %1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Model:</source>
        <translation>&amp;Modèle</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateDescription</name>
    <message>
        <source>Empty Braille plate: the text gave no cells</source>
        <translation>Plaque braille vide : le texte n&apos;a donné aucune cellule</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation>1 cellule</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 cellules</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>Braille plate, %1</source>
        <translation>Plaque braille, %1</translation>
    </message>
    <message>
        <source>%1 by %2 by %3 mm</source>
        <translation>%1 × %2 × %3 mm</translation>
    </message>
    <message>
        <source>Sign with raised letters &quot;%1&quot; over braille, %2, %3</source>
        <translation>Panneau avec lettres en relief « %1 » au-dessus du braille, %2, %3</translation>
    </message>
    <message>
        <source>Solid Braille plate, %1, %2</source>
        <translation>Plaque braille pleine, %1, %2</translation>
    </message>
    <message>
        <source>No Braille plate yet: convert a text</source>
        <translation>Pas encore de plaque braille : convertissez un texte</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateFields</name>
    <message>
        <source>dot diameter</source>
        <translation>diamètre des points</translation>
    </message>
    <message>
        <source>dot height</source>
        <translation>hauteur des points</translation>
    </message>
    <message>
        <source>dot pitch</source>
        <translation>espacement des points</translation>
    </message>
    <message>
        <source>cell pitch</source>
        <translation>espacement des cellules</translation>
    </message>
    <message>
        <source>line pitch</source>
        <translation>interligne</translation>
    </message>
    <message>
        <source>margin</source>
        <translation>marge</translation>
    </message>
    <message>
        <source>base</source>
        <translation>socle</translation>
    </message>
    <message>
        <source>corner radius</source>
        <translation>rayon des coins</translation>
    </message>
    <message>
        <source>hole diameter</source>
        <translation>diamètre du trou</translation>
    </message>
    <message>
        <source>Dot diameter</source>
        <translation>Diamètre des points</translation>
    </message>
    <message>
        <source>Dot height</source>
        <translation>Hauteur des points</translation>
    </message>
    <message>
        <source>Dot pitch</source>
        <translation>Espacement des points</translation>
    </message>
    <message>
        <source>Cell pitch</source>
        <translation>Espacement des cellules</translation>
    </message>
    <message>
        <source>Line pitch</source>
        <translation>Interligne</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Marge</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Socle</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Rayon des coins</translation>
    </message>
    <message>
        <source>Hole diameter</source>
        <translation>Diamètre du trou</translation>
    </message>
    <message>
        <source> The kept %1 is reset to %2.</source>
        <translation> La valeur gardée de %1 revient à %2.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number of millimetres.</source>
        <translation>%1 « %2 » n&apos;est pas un nombre de millimètres.</translation>
    </message>
    <message>
        <source>The printer&apos;s bed side &quot;%1&quot; is not from %2 to %3. The kept bed side is reset to %4.</source>
        <translation>Le côté du plateau « %1 » n&apos;est pas compris entre %2 et %3. Le côté gardé revient à %4.</translation>
    </message>
    <message>
        <source>. The kept screw holes and magnets are reset, and the plate lies flat.</source>
        <translation>. Les trous de vis et les aimants gardés sont retirés, et la plaque est posée à plat.</translation>
    </message>
    <message>
        <source>hole</source>
        <translation>trou</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>corner cut</source>
        <translation>coin coupé</translation>
    </message>
    <message>
        <source>cone dots</source>
        <translation>points coniques</translation>
    </message>
    <message>
        <source>Beyond the %1 preset: %2.</source>
        <translation>Au-delà du préréglage %1 : %2.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateOptionsDialog</name>
    <message>
        <source>Plate options</source>
        <translation>Options de la plaque</translation>
    </message>
    <message>
        <source>Reset to preset</source>
        <translation>Revenir au préréglage</translation>
    </message>
    <message>
        <source>The preset&apos;s dot sizes and pitches, and a plain plate: margin 4 mm, base 2 mm, square corners, no hole, no corner cut, dome dots. The printer&apos;s bed, the sign&apos;s letters and the printing and mounting stay.</source>
        <translation>Les tailles et espacements des points du préréglage, et une plaque simple : marge 4 mm, socle 2 mm, coins carrés, sans trou, sans coin coupé, points en dôme. Le plateau de l&apos;imprimante, les lettres du panneau, l&apos;impression et la fixation restent.</translation>
    </message>
    <message>
        <source>Braille size</source>
        <translation>Format du braille</translation>
    </message>
    <message>
        <source>The %1 preset: %2.</source>
        <translation>Le préréglage %1 : %2.</translation>
    </message>
    <message>
        <source>Dot d&amp;iameter:</source>
        <translation>D&amp;iamètre des points :</translation>
    </message>
    <message>
        <source>Dot h&amp;eight:</source>
        <translation>&amp;Hauteur des points :</translation>
    </message>
    <message>
        <source>Dot &amp;pitch:</source>
        <translation>Espacement des &amp;points :</translation>
    </message>
    <message>
        <source>&amp;Cell pitch:</source>
        <translation>Espacement des &amp;cellules :</translation>
    </message>
    <message>
        <source>&amp;Line pitch:</source>
        <translation>&amp;Interligne :</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plaque</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Marge :</translation>
    </message>
    <message>
        <source>&amp;Base:</source>
        <translation>&amp;Socle :</translation>
    </message>
    <message>
        <source>Corner &amp;radius:</source>
        <translation>&amp;Rayon des coins :</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Carrés</translation>
    </message>
    <message>
        <source>&amp;Hole diameter:</source>
        <translation>Diamètre du &amp;trou :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Cut the top-right corner (shows which way up)</source>
        <translation>Couper le coin supérieur droit (indique le haut)</translation>
    </message>
    <message>
        <source>Dome (print flat)</source>
        <translation>Dôme (impression à plat)</translation>
    </message>
    <message>
        <source>Rounded cone (print upright)</source>
        <translation>Cône arrondi (impression debout)</translation>
    </message>
    <message>
        <source>&amp;Dots:</source>
        <translation>&amp;Points :</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>A plate larger than the bed gets a warning</source>
        <translation>Une plaque plus grande que le plateau reçoit un avertissement</translation>
    </message>
    <message>
        <source>Bed &amp;width:</source>
        <translation>&amp;Largeur du plateau :</translation>
    </message>
    <message>
        <source>Bed de&amp;pth:</source>
        <translation>Pro&amp;fondeur du plateau :</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Panneau</translation>
    </message>
    <message>
        <source>For the models &quot;Sign, ...&quot;: raised capitals above the braille</source>
        <translation>Pour les modèles « Panneau, ... » : capitales en relief au-dessus du braille</translation>
    </message>
    <message>
        <source>Empty: the text itself, in capitals</source>
        <translation>Vide : le texte lui-même, en capitales</translation>
    </message>
    <message>
        <source>Print text</source>
        <translation>Texte en noir</translation>
    </message>
    <message>
        <source>The raised letters, one line of the sign a line; empty: the text itself</source>
        <translation>Les lettres en relief, une ligne du panneau par ligne ; vide : le texte lui-même</translation>
    </message>
    <message>
        <source>Print te&amp;xt:</source>
        <translation>Te&amp;xte en noir :</translation>
    </message>
    <message>
        <source>Letter hei&amp;ght:</source>
        <translation>Hauteur des &amp;lettres :</translation>
    </message>
    <message>
        <source>ADA: 16 to 51 mm</source>
        <translation>ADA : 16 à 51 mm</translation>
    </message>
    <message>
        <source>Letter dep&amp;th:</source>
        <translation>Relief des le&amp;ttres :</translation>
    </message>
    <message>
        <source>ADA: 0.8 mm or more</source>
        <translation>ADA : 0,8 mm ou plus</translation>
    </message>
    <message>
        <source>Liberation Sans (the default)</source>
        <translation>Liberation Sans (par défaut)</translation>
    </message>
    <message>
        <source>Font file</source>
        <translation>Fichier de police</translation>
    </message>
    <message>
        <source>Br&amp;owse…</source>
        <translation>Parc&amp;ourir…</translation>
    </message>
    <message>
        <source>Choose a font file</source>
        <translation>Choisir un fichier de police</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Police :</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>&amp;Alignement :</translation>
    </message>
    <message>
        <source>Type a number of millimetres.</source>
        <translation>Saisissez un nombre de millimètres.</translation>
    </message>
    <message>
        <source>Choose the letters&apos; font</source>
        <translation>Choisir la police des lettres</translation>
    </message>
    <message>
        <source>Fonts (*.ttf *.otf *.ttc *.TTF *.OTF);;All files (*)</source>
        <translation>Polices (*.ttf *.otf *.ttc *.TTF *.OTF);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PreviewWidget</name>
    <message>
        <source>Fit view</source>
        <translation>Ajuster la vue</translation>
    </message>
    <message>
        <source>Show the whole plate (Home)</source>
        <translation>Montrer toute la plaque (Origine)</translation>
    </message>
    <message>
        <source>Shows the whole plate again</source>
        <translation>Montre de nouveau toute la plaque</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PrintChoices</name>
    <message>
        <source>%1 &quot;%2&quot; is not known. It is reset.</source>
        <translation>%1 « %2 » est inconnu. Il est réinitialisé.</translation>
    </message>
    <message>
        <source>The way a plate is printed</source>
        <translation>La façon d&apos;imprimer une plaque</translation>
    </message>
    <message>
        <source>The screw</source>
        <translation>La vis</translation>
    </message>
    <message>
        <source>The magnets&apos; size</source>
        <translation>La taille des aimants</translation>
    </message>
    <message>
        <source>The plate&apos;s colour</source>
        <translation>La couleur de la plaque</translation>
    </message>
    <message>
        <source>The raised part&apos;s colour</source>
        <translation>La couleur de la partie en relief</translation>
    </message>
    <message>
        <source>The sign standard</source>
        <translation>La norme de signalétique</translation>
    </message>
    <message>
        <source>upright on a foot</source>
        <translation>debout sur un pied</translation>
    </message>
    <message>
        <source>tilted back 75 degrees on a foot</source>
        <translation>inclinée de 75 degrés vers l&apos;arrière sur un pied</translation>
    </message>
    <message>
        <source>screw holes %1</source>
        <translation>trous de vis %1</translation>
    </message>
    <message>
        <source>magnets %1</source>
        <translation>aimants %1</translation>
    </message>
    <message>
        <source>Printing: %1.</source>
        <translation>Impression : %1.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PrintSection</name>
    <message>
        <source>Printing and mounting</source>
        <translation>Impression et fixation</translation>
    </message>
    <message>
        <source>&amp;Two colours</source>
        <translation>&amp;Deux couleurs</translation>
    </message>
    <message>
        <source>The dots and letters as a part of their own in the raised colour: a filament change at the plate&apos;s top when printed flat, a second extruder when standing</source>
        <translation>Les points et les lettres comme une pièce à part dans la couleur du relief : un changement de filament au sommet de la plaque imprimée à plat, un second extrudeur debout</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Couleurs :</translation>
    </message>
    <message>
        <source>Flat, dots up</source>
        <translation>À plat, points vers le haut</translation>
    </message>
    <message>
        <source>Upright, on a foot</source>
        <translation>Debout, sur un pied</translation>
    </message>
    <message>
        <source>Tilted back 75°, on a foot</source>
        <translation>Inclinée de 75° vers l&apos;arrière, sur un pied</translation>
    </message>
    <message>
        <source>Standing plates print their dots best as rounded cones; a foot along the bottom edge keeps them up without supports</source>
        <translation>Les plaques debout impriment mieux leurs points en cônes arrondis ; un pied le long du bord inférieur les tient sans supports</translation>
    </message>
    <message>
        <source>Print &amp;standing:</source>
        <translation>Imprimer &amp;debout :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>M3, countersunk</source>
        <translation>M3, fraisé</translation>
    </message>
    <message>
        <source>M4, countersunk</source>
        <translation>M4, fraisé</translation>
    </message>
    <message>
        <source>Countersunk, of a diameter</source>
        <translation>Fraisé, d&apos;un diamètre donné</translation>
    </message>
    <message>
        <source>Two holes, one at each end of the plate, outside the braille&apos;s margin</source>
        <translation>Deux trous, un à chaque bout de la plaque, hors de la marge du braille</translation>
    </message>
    <message>
        <source>Screw holes</source>
        <translation>Trous de vis</translation>
    </message>
    <message>
        <source>Screw diameter</source>
        <translation>Diamètre de vis</translation>
    </message>
    <message>
        <source>Scre&amp;w holes:</source>
        <translation>Trous de &amp;vis :</translation>
    </message>
    <message>
        <source>Pockets for &amp;magnets</source>
        <translation>Logements pour &amp;aimants</translation>
    </message>
    <message>
        <source>Round pockets in the back, 0.2 mm larger than the magnets, with at least 0.8 mm of plate above them</source>
        <translation>Logements ronds au dos, 0,2 mm plus grands que les aimants, avec au moins 0,8 mm de plaque au-dessus</translation>
    </message>
    <message>
        <source>Magnet diameter</source>
        <translation>Diamètre des aimants</translation>
    </message>
    <message>
        <source>Magnet height</source>
        <translation>Hauteur des aimants</translation>
    </message>
    <message>
        <source>Magnets:</source>
        <translation>Aimants :</translation>
    </message>
    <message>
        <source>No standard</source>
        <translation>Aucune norme</translation>
    </message>
    <message>
        <source>After each Convert the status line says which of its rules the plate meets</source>
        <translation>Après chaque conversion, la ligne d&apos;état dit quelles règles de la norme la plaque respecte</translation>
    </message>
    <message>
        <source>Check a&amp;gainst:</source>
        <translation>&amp;Vérifier selon :</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plaque</translation>
    </message>
    <message>
        <source>Raised part</source>
        <translation>Partie en relief</translation>
    </message>
    <message>
        <source>%1 colour</source>
        <translation>Couleur : %1</translation>
    </message>
    <message>
        <source>Raised</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1, press to choose another</source>
        <translation>%1, appuyez pour en choisir une autre</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::SaveDialog</name>
    <message>
        <source>This plate cannot be saved as a .%1 file: its files are %2. Choose the solid plate for a 3MF file, or name the file %3.</source>
        <translation>Cette plaque ne peut pas être enregistrée en fichier .%1 : ses fichiers sont %2. Choisissez la plaque pleine pour un fichier 3MF, ou nommez le fichier %3.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>Stl 3d file (*.stl)</source>
        <translation>Fichier 3D STL (*.stl)</translation>
    </message>
    <message>
        <source>Binary STL (*.stl)</source>
        <translation>STL binaire (*.stl)</translation>
    </message>
    <message>
        <source>3MF print-ready (*.3mf)</source>
        <translation>3MF prêt à imprimer (*.3mf)</translation>
    </message>
    <message>
        <source>Braille text for embossers (*.brf)</source>
        <translation>Texte braille pour embosseuses (*.brf)</translation>
    </message>
    <message>
        <source>Unicode braille (*.txt)</source>
        <translation>Braille Unicode (*.txt)</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::SignChoices</name>
    <message>
        <source>Letter height</source>
        <translation>Hauteur des lettres</translation>
    </message>
    <message>
        <source>letter height</source>
        <translation>hauteur des lettres</translation>
    </message>
    <message>
        <source>Letter depth</source>
        <translation>Relief des lettres</translation>
    </message>
    <message>
        <source>letter depth</source>
        <translation>relief des lettres</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number of millimetres.</source>
        <translation>%1 « %2 » n&apos;est pas un nombre de millimètres.</translation>
    </message>
    <message>
        <source> The kept %1 is reset to %2.</source>
        <translation> La valeur gardée de %1 revient à %2.</translation>
    </message>
    <message>
        <source>print text &quot;%1&quot;</source>
        <translation>texte en noir « %1 »</translation>
    </message>
    <message>
        <source>%1 deep</source>
        <translation>%1 de relief</translation>
    </message>
    <message>
        <source>font %1</source>
        <translation>police %1</translation>
    </message>
    <message>
        <source>centred</source>
        <translation>centré</translation>
    </message>
    <message>
        <source>Letters: %1.</source>
        <translation>Lettres : %1.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TForm1</name>
    <message>
        <source>Insert text here and press convert. Why not use it to create a keychain, tag, or even 3D printable pages?</source>
        <translation>Saisissez le texte ici et appuyez sur Convertir. Pourquoi pas un porte-clés, une étiquette, ou même des pages imprimables en 3D ?</translation>
    </message>
    <message>
        <source>Save your braille 3d model to Ascii STL file</source>
        <translation>Enregistrer votre modèle 3D braille en fichier STL ASCII</translation>
    </message>
    <message>
        <source>Save your braille plate, ready to print</source>
        <translation>Enregistrer votre plaque braille, prête à imprimer</translation>
    </message>
    <message>
        <source>The plate shown is out of date: Convert shows the changes, and Save converts first.</source>
        <translation>La plaque affichée n&apos;est plus à jour : Convertir montre les changements, et Enregistrer convertit d&apos;abord.</translation>
    </message>
    <message>
        <source>The plate is incomplete: its conversion stopped on an error. Convert again before saving</source>
        <translation>La plaque est incomplète : sa conversion s&apos;est arrêtée sur une erreur. Convertissez de nouveau avant d&apos;enregistrer</translation>
    </message>
    <message>
        <source>No program could open the page on 3D printing; open it by hand: &quot;%1&quot;</source>
        <translation>Aucun programme n&apos;a pu ouvrir la page sur l&apos;impression 3D ; ouvrez-la à la main : « %1 »</translation>
    </message>
    <message>
        <source>The address of the page on 3D printing, &quot;%1&quot;, is refused: only http, https and file addresses are opened</source>
        <translation>L&apos;adresse de la page sur l&apos;impression 3D, « %1 », est refusée : seules les adresses http, https et file sont ouvertes</translation>
    </message>
    <message>
        <source>Left click and drag to rotate, mouse wheel to zoom</source>
        <translation>Clic gauche et glisser pour tourner, molette pour zoomer</translation>
    </message>
    <message>
        <source>Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? &apos;) </source>
        <translation>Texte à convertir : lettres (a..z, A..Z), chiffres, ponctuation (, . : ; ! ? &apos;) </translation>
    </message>
    <message>
        <source>Col length: %1</source>
        <translation>Colonnes : %1</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file</source>
        <translation>Apprendre à imprimer ce fichier en 3D</translation>
    </message>
    <message>
        <source>Plate options…</source>
        <translation>Options plaque…</translation>
    </message>
    <message>
        <source>Insert text to be converted to Braille</source>
        <translation>Texte à convertir en braille</translation>
    </message>
    <message>
        <source>Convert was cancelled.</source>
        <translation>La conversion a été annulée.</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Converting the labels</source>
        <translation>Conversion des étiquettes</translation>
    </message>
    <message>
        <source>A sheet&apos;s labels lie flat in one colour, without screw holes or magnets.</source>
        <translation>Les étiquettes d&apos;une planche sont à plat, d&apos;une seule couleur, sans trous de vis ni aimants.</translation>
    </message>
    <message>
        <source>The guide on 3D printing that comes with the program is missing</source>
        <translation>Le guide d&apos;impression 3D fourni avec le programme est absent</translation>
    </message>
    <message>
        <source>; the guide that comes with the program is opened instead</source>
        <translation> ; le guide fourni avec le programme est ouvert à la place</translation>
    </message>
    <message>
        <source>Text cut to its first %1 characters: a plate holds at most %2 cells.</source>
        <translation>Texte réduit à ses %1 premiers caractères : une plaque contient au plus %2 cellules.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Saving the sheet</source>
        <translation>Enregistrement de la planche</translation>
    </message>
    <message>
        <source>Save was cancelled after %1 of %2 beds.</source>
        <translation>L&apos;enregistrement a été annulé après %1 plateaux sur %2.</translation>
    </message>
    <message>
        <source>Sheet saved on %1 beds: %2 to %3.</source>
        <translation>Planche enregistrée sur %1 plateaux : %2 à %3.</translation>
    </message>
    <message>
        <source>The text to convert (Enter converts it)</source>
        <translation>Le texte à convertir (Entrée le convertit)</translation>
    </message>
    <message>
        <source>Column length: cells per row, 1 to 20 (arrow keys)</source>
        <translation>Longueur de ligne : cellules par ligne, de 1 à 20 (flèches)</translation>
    </message>
    <message>
        <source>Convert the text into a Braille plate (Enter)</source>
        <translation>Convertir le texte en plaque braille (Entrée)</translation>
    </message>
    <message>
        <source>Save the plate as a file to print: STL, or 3MF for the solid plate (Ctrl+S)</source>
        <translation>Enregistrer la plaque en fichier à imprimer : STL, ou 3MF pour la plaque pleine (Ctrl+S)</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file (F1)</source>
        <translation>Apprendre à imprimer ce fichier en 3D (F1)</translation>
    </message>
    <message>
        <source>Text to be converted</source>
        <translation>Texte à convertir</translation>
    </message>
    <message>
        <source> Enter converts.</source>
        <translation> Entrée convertit.</translation>
    </message>
    <message>
        <source>Column length</source>
        <translation>Longueur de ligne</translation>
    </message>
    <message>
        <source>Cells per row, 1 to 20. Arrow keys change it.</source>
        <translation>Cellules par ligne, de 1 à 20. Les flèches la changent.</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Converts the text into a Braille plate. Shortcut: Enter.</source>
        <translation>Convertit le texte en plaque braille. Raccourci : Entrée.</translation>
    </message>
    <message>
        <source>Save 3D model</source>
        <translation>Enregistrer le modèle 3D</translation>
    </message>
    <message>
        <source>Saves the plate as a file to print: STL, or 3MF for the solid plate. Shortcut: Ctrl+S.</source>
        <translation>Enregistre la plaque en fichier à imprimer : STL, ou 3MF pour la plaque pleine. Raccourci : Ctrl+S.</translation>
    </message>
    <message>
        <source>How to 3D print</source>
        <translation>Imprimer en 3D</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file. Shortcut: F1.</source>
        <translation>Apprendre à imprimer ce fichier en 3D. Raccourci : F1.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Closes Veltrane.</source>
        <translation>Ferme Veltrane.</translation>
    </message>
    <message>
        <source>Braille</source>
        <translation>Braille</translation>
    </message>
    <message>
        <source>The plate&apos;s rows in Unicode braille, one row a line, for a braille display or for copying.</source>
        <translation>Les lignes de la plaque en braille Unicode, une par ligne, pour une plage braille ou pour copier.</translation>
    </message>
    <message>
        <source>What the rows read as, read back by the braille mode: a check, not a proof.</source>
        <translation>Ce que disent les lignes, retranscrites par le mode braille : une vérification, pas une preuve.</translation>
    </message>
    <message>
        <source>3D view</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>The outcome of the last action</source>
        <translation>Le résultat de la dernière action</translation>
    </message>
    <message>
        <source>Tiles, or the solid plate or a sign in a braille size. Shortcut: Alt+M.</source>
        <translation>Carreaux, ou la plaque pleine ou un panneau dans un format de braille. Raccourci : Alt+M.</translation>
    </message>
    <message>
        <source>Tiles, or the solid plate or a sign in a braille size (Alt+M)</source>
        <translation>Carreaux, ou la plaque pleine ou un panneau dans un format de braille (Alt+M)</translation>
    </message>
    <message>
        <source>Plate options</source>
        <translation>Options de la plaque</translation>
    </message>
    <message>
        <source>The solid plate&apos;s dot sizes, margin, base, corners, hole and dot shape, the printer&apos;s bed, and a sign&apos;s letters</source>
        <translation>Tailles des points, marge, socle, coins, trou et forme des points de la plaque pleine, le plateau de l&apos;imprimante et les lettres d&apos;un panneau</translation>
    </message>
    <message>
        <source>The braille mode cannot read these rows back: %1</source>
        <translation>Le mode braille ne peut pas retranscrire ces lignes : %1</translation>
    </message>
    <message>
        <source>The last Convert stopped on an error: the plate shown is incomplete.</source>
        <translation>La dernière conversion s&apos;est arrêtée sur une erreur : la plaque affichée est incomplète.</translation>
    </message>
    <message>
        <source>The last Convert stopped on an error: the plate shown is from before it.</source>
        <translation>La dernière conversion s&apos;est arrêtée sur une erreur : la plaque affichée date d&apos;avant.</translation>
    </message>
    <message>
        <source>, incomplete: its conversion stopped on an error</source>
        <translation>, incomplète : sa conversion s&apos;est arrêtée sur une erreur</translation>
    </message>
    <message>
        <source>, out of date: press Convert</source>
        <translation>, pas à jour : appuyez sur Convertir</translation>
    </message>
    <message>
        <source>One label per line makes a sheet of solid plates or signs, not of tiles: choose a Solid or Sign model</source>
        <translation>Une étiquette par ligne donne une planche de plaques pleines ou de panneaux, pas de carreaux : choisissez un modèle « Plaque pleine » ou « Panneau »</translation>
    </message>
    <message>
        <source>Each sign of a sheet raises the text of its own line.</source>
        <translation>Chaque panneau d&apos;une planche porte en relief le texte de sa propre ligne.</translation>
    </message>
    <message>
        <source>%1 (uncertain: translated again, these words do not give the plate&apos;s cells)</source>
        <translation>%1 (incertain : retranscrits, ces mots ne donnent pas les cellules de la plaque)</translation>
    </message>
    <message>
        <source>CONVERT</source>
        <translation>CONVERTIR</translation>
    </message>
    <message>
        <source>SAVE 3D MODEL</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>QUITTER</translation>
    </message>
    <message>
        <source>HOW TO 3D PRINT</source>
        <translation>IMPRIMER EN 3D</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TableChooserDialog</name>
    <message>
        <source>Braille table</source>
        <translation>Table braille</translation>
    </message>
    <message>
        <source>Search: language, name or file</source>
        <translation>Rechercher : langue, nom ou fichier</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TableCompiler</name>
    <message>
        <source>Compiling the braille table</source>
        <translation>Compilation de la table braille</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TranslationControls</name>
    <message>
        <source>Other table…</source>
        <translation>Autre table…</translation>
    </message>
    <message>
        <source>Text to be converted: </source>
        <translation>Texte à convertir : </translation>
    </message>
    <message>
        <source>Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? &apos;) </source>
        <translation>lettres (a..z, A..Z), chiffres, ponctuation (, . : ; ! ? &apos;) </translation>
    </message>
    <message>
        <source>Braille:</source>
        <translation>Braille :</translation>
    </message>
    <message>
        <source>Braille code</source>
        <translation>Code braille</translation>
    </message>
    <message>
        <source>How the text becomes braille: Basic, the built-in table, or a liblouis table. Up and Down choose.</source>
        <translation>Comment le texte devient du braille : Basic, la table intégrée, ou une table liblouis. Haut et Bas choisissent.</translation>
    </message>
    <message>
        <source>Basic is a simplified code (a number sign before each digit, no letter sign after digits, no contractions): signs that braille readers read should use a UEB or national table.</source>
        <translation>Basic est un code simplifié (un signe numérique avant chaque chiffre, pas de signe de lettre après les chiffres, pas d&apos;abréviations) : les panneaux lus par des lecteurs braille devraient utiliser une table UEB ou nationale.</translation>
    </message>
    <message>
        <source>Keep words whole</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>Starts a word that does not fit in the rest of a row on the next row, and divides only a word longer than a row. On by default for a liblouis table.</source>
        <translation>Commence à la ligne suivante un mot qui ne tient pas dans le reste d&apos;une ligne, et ne coupe qu&apos;un mot plus long qu&apos;une ligne. Activé par défaut pour une table liblouis.</translation>
    </message>
    <message>
        <source>Start a word that does not fit on the next row</source>
        <translation>Commencer à la ligne suivante un mot qui ne tient pas</translation>
    </message>
    <message>
        <source>Drop unknown</source>
        <translation>Omettre inconnus</translation>
    </message>
    <message>
        <source>Drop unknown characters</source>
        <translation>Omettre les caractères inconnus</translation>
    </message>
    <message>
        <source>Leaves out the characters the braille table does not define, and names them on the status line. Off, they stop Convert with an error naming each.</source>
        <translation>Omet les caractères que la table braille ne définit pas, et les nomme sur la ligne d&apos;état. Désactivé, ils arrêtent la conversion par une erreur qui nomme chacun.</translation>
    </message>
    <message>
        <source>Leave out characters the braille table does not define, instead of stopping with an error</source>
        <translation>Omettre les caractères que la table braille ne définit pas, au lieu de s&apos;arrêter sur une erreur</translation>
    </message>
    <message>
        <source>One label per line</source>
        <translation>Une étiquette par ligne</translation>
    </message>
    <message>
        <source>Each line of the text a label, all on one sheet</source>
        <translation>Chaque ligne du texte une étiquette, toutes sur une planche</translation>
    </message>
    <message>
        <source>. The braille mode is back to Basic</source>
        <translation>. Le mode braille revient à Basic</translation>
    </message>
    <message>
        <source>Check &quot;Drop unknown&quot; beside the Braille selector to leave them out</source>
        <translation>Cochez « Omettre inconnus » à côté du choix du braille pour les omettre</translation>
    </message>
    <message>
        <source>Letters, numbers and the punctuation , . : ; ! ? &apos; become Braille cells.</source>
        <translation>Les lettres, les chiffres et la ponctuation , . : ; ! ? &apos; deviennent des cellules braille.</translation>
    </message>
    <message>
        <source>Any text: %1.</source>
        <translation>Tout texte : %1.</translation>
    </message>
    <message>
        <source>Any text: %1</source>
        <translation>Tout texte : %1</translation>
    </message>
    <message>
        <source>Makes each line of the text a label of its own, all of them placed on the printer&apos;s bed as one sheet of solid plates or signs, as the Model says. Shift+Enter starts a new line.</source>
        <translation>Fait de chaque ligne du texte une étiquette à part, toutes placées sur le plateau de l&apos;imprimante en une planche de plaques pleines ou de panneaux, selon le modèle. Maj+Entrée commence une nouvelle ligne.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::WindowTexts</name>
    <message>
        <source>Veltrane started.</source>
        <translation>Veltrane a démarré.</translation>
    </message>
    <message>
        <source>Save file was cancelled</source>
        <translation>L&apos;enregistrement a été annulé</translation>
    </message>
    <message>
        <source>STL keeps no colours: the plate and the raised part are two files that line up when loaded together (load the second as a part of the first).</source>
        <translation>Le STL ne garde pas les couleurs : la plaque et la partie en relief sont deux fichiers qui s&apos;alignent chargés ensemble (chargez le second comme pièce du premier).</translation>
    </message>
    <message>
        <source>; plate and raised part apart</source>
        <translation> ; plaque et partie en relief séparées</translation>
    </message>
    <message>
        <source>; standing upright on a foot</source>
        <translation> ; debout sur un pied</translation>
    </message>
    <message>
        <source>; tilted back 75 degrees on a foot</source>
        <translation> ; inclinée de 75 degrés vers l&apos;arrière sur un pied</translation>
    </message>
    <message>
        <source>File : %1 saved successfully.</source>
        <translation>Fichier %1 enregistré.</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 étiquette</translation>
    </message>
    <message>
        <source>%1 labels</source>
        <translation>%1 étiquettes</translation>
    </message>
    <message>
        <source>1 plate</source>
        <translation>1 plaque</translation>
    </message>
    <message>
        <source>%1 plates</source>
        <translation>%1 plaques</translation>
    </message>
    <message>
        <source>1 bed</source>
        <translation>1 plateau</translation>
    </message>
    <message>
        <source>%1 beds</source>
        <translation>%1 plateaux</translation>
    </message>
    <message>
        <source>Sheet: %1, %2 on %3.</source>
        <translation>Planche : %1, %2 sur %3.</translation>
    </message>
    <message>
        <source>Sheet: %1 on %2.</source>
        <translation>Planche : %1 sur %2.</translation>
    </message>
    <message>
        <source>the plate is %1, larger than the bed (%2)</source>
        <translation>la plaque mesure %1, plus que le plateau (%2)</translation>
    </message>
    <message>
        <source>Warning: %1.</source>
        <translation>Avertissement : %1.</translation>
    </message>
    <message>
        <source>Text converted in %1 cols and %2 rows.</source>
        <translation>Texte converti en %1 colonnes et %2 lignes.</translation>
    </message>
    <message>
        <source> Solid plate %1 mm, %2 facets</source>
        <translation> Plaque pleine %1 mm, %2 facettes</translation>
    </message>
    <message>
        <source> Sign %1 mm, %2 facets; letters %3 high, stroke %4</source>
        <translation> Panneau %1 mm, %2 facettes ; lettres de %3 de haut, trait de %4</translation>
    </message>
    <message>
        <source>, gap %1</source>
        <translation>, espace %1</translation>
    </message>
    <message>
        <source>%1 must be a number of millimetres</source>
        <translation>%1 doit être un nombre de millimètres</translation>
    </message>
    <message>
        <source>%1 must be zero or more, not %2</source>
        <translation>%1 doit être nul ou plus, pas %2</translation>
    </message>
    <message>
        <source>%1 must be more than zero, not %2</source>
        <translation>%1 doit être supérieur à zéro, pas %2</translation>
    </message>
    <message>
        <source>%1 %2 is less than %3: no printer makes a feature that small</source>
        <translation>%1 %2 est inférieur à %3 : aucune imprimante ne fait un détail aussi petit</translation>
    </message>
    <message>
        <source>%1 %2 is less than %3: a thinner plate does not hold together</source>
        <translation>%1 %2 est inférieur à %3 : une plaque plus fine ne tient pas</translation>
    </message>
    <message>
        <source>Corner radius %1 is more than the margin allows: at most %2</source>
        <translation>Le rayon des coins %1 dépasse ce que la marge permet : au plus %2</translation>
    </message>
    <message>
        <source>Hole diameter %1 does not fit: this plate has no room for a hole</source>
        <translation>Le diamètre du trou %1 ne tient pas : cette plaque n&apos;a pas de place pour un trou</translation>
    </message>
    <message>
        <source>Hole diameter %1 is too large for this plate: at most %2</source>
        <translation>Le diamètre du trou %1 est trop grand pour cette plaque : au plus %2</translation>
    </message>
    <message>
        <source>Letter height %1 is less than %2, the least that prints as letters</source>
        <translation>La hauteur des lettres %1 est inférieure à %2, le minimum qui s&apos;imprime en lettres</translation>
    </message>
    <message>
        <source>Letter height %1 is more than %2, the most the ADA allows for tactile characters (16 to 51 mm)</source>
        <translation>La hauteur des lettres %1 dépasse %2, le maximum que l&apos;ADA permet pour les caractères tactiles (16 à 51 mm)</translation>
    </message>
    <message>
        <source>Letter height %1 is below the ADA minimum of %2 for tactile characters</source>
        <translation>La hauteur des lettres %1 est sous le minimum ADA de %2 pour les caractères tactiles</translation>
    </message>
    <message>
        <source>Letter depth %1 is less than %2, the least the ADA allows for raised characters</source>
        <translation>Le relief des lettres %1 est inférieur à %2, le minimum que l&apos;ADA permet pour les caractères en relief</translation>
    </message>
    <message>
        <source>%1 %2 is more than %3</source>
        <translation>%1 %2 dépasse %3</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; of an earlier sheet of more beds is left as it was: it is not part of this sheet</source>
        <translation>le fichier &quot;%1&quot; d&apos;une planche antérieure de plus de plateaux reste tel qu&apos;il était : il ne fait pas partie de cette planche</translation>
    </message>
    <message>
        <source>the files &quot;%1&quot; and &quot;%2&quot; of an earlier sheet of more beds are left as they were: they are not part of this sheet</source>
        <translation>les fichiers &quot;%1&quot; et &quot;%2&quot; d&apos;une planche antérieure de plus de plateaux restent tels qu&apos;ils étaient : ils ne font pas partie de cette planche</translation>
    </message>
    <message>
        <source>the %1 files &quot;%2&quot; to &quot;%3&quot; of an earlier sheet of more beds are left as they were: they are not part of this sheet</source>
        <translation>les %1 fichiers &quot;%2&quot; à &quot;%3&quot; d&apos;une planche antérieure de plus de plateaux restent tels qu&apos;ils étaient : ils ne font pas partie de cette planche</translation>
    </message>
    <message>
        <source>Dot diameter</source>
        <translation>Diamètre des points</translation>
    </message>
    <message>
        <source>Dot height</source>
        <translation>Hauteur des points</translation>
    </message>
    <message>
        <source>Dot pitch</source>
        <translation>Espacement des points</translation>
    </message>
    <message>
        <source>Cell pitch</source>
        <translation>Espacement des cellules</translation>
    </message>
    <message>
        <source>Line pitch</source>
        <translation>Interligne</translation>
    </message>
    <message>
        <source>Letter height</source>
        <translation>Hauteur des lettres</translation>
    </message>
    <message>
        <source>Letter stroke</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Espacement des lettres</translation>
    </message>
    <message>
        <source>Letter relief</source>
        <translation>Relief des lettres</translation>
    </message>
    <message>
        <source>Braille distance</source>
        <translation>Distance au braille</translation>
    </message>
    <message>
        <source>Braille grade</source>
        <translation>Type de braille</translation>
    </message>
    <message>
        <source>uncontracted</source>
        <translation>intégral</translation>
    </message>
    <message>
        <source>partly contracted</source>
        <translation>partiellement abrégé</translation>
    </message>
    <message>
        <source>contracted</source>
        <translation>abrégé</translation>
    </message>
    <message>
        <source>not stated by the table</source>
        <translation>non indiqué par la table</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>not measured (no word has two letters)</source>
        <translation>non mesuré (aucun mot n&apos;a deux lettres)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Australia NCC and AS 1428, ABA braille</source>
        <translation>Australie NCC et AS 1428, braille ABA</translation>
    </message>
    <message>
        <source>California CBC 11B-703</source>
        <translation>Californie CBC 11B-703</translation>
    </message>
    <message>
        <source>DIN 32986 and DIN 32976</source>
        <translation>DIN 32986 et DIN 32976</translation>
    </message>
    <message>
        <source>US ADA 2010 §703</source>
        <translation>ADA 2010 (États-Unis) §703</translation>
    </message>
    <message>
        <source>Checked against %1: %2 rules, all ok.</source>
        <translation>Vérifié selon %1 : %2 règles, toutes respectées.</translation>
    </message>
    <message>
        <source>Checked against %1: %2 of %3 rules outside: %4.</source>
        <translation>Vérifié selon %1 : %2 sur %3 règles hors limites : %4.</translation>
    </message>
    <message>
        <source>; </source>
        <translation> ; </translation>
    </message>
</context>
<context>
    <name>veltrane::ui::WorkProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
</context>
</TS>
