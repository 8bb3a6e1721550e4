<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>veltrane::ui::BraillePanel</name>
    <message>
        <source>&amp;Braille:</source>
        <translation>&amp;Braille:</translation>
    </message>
    <message>
        <source>Reads as:</source>
        <translation>Se lee:</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::BrailleTables</name>
    <message>
        <source>English UEB grade 1</source>
        <translation>Inglés UEB integral</translation>
    </message>
    <message>
        <source>English, UEB grade 1</source>
        <translation>inglés, UEB integral</translation>
    </message>
    <message>
        <source>English UEB grade 2</source>
        <translation>Inglés UEB estenográfico</translation>
    </message>
    <message>
        <source>English, UEB grade 2</source>
        <translation>inglés, UEB estenográfico</translation>
    </message>
    <message>
        <source>German grade 1</source>
        <translation>Alemán integral</translation>
    </message>
    <message>
        <source>German, grade 1</source>
        <translation>alemán, integral</translation>
    </message>
    <message>
        <source>German grade 2</source>
        <translation>Alemán estenográfico</translation>
    </message>
    <message>
        <source>German, grade 2</source>
        <translation>alemán, estenográfico</translation>
    </message>
    <message>
        <source>French grade 1</source>
        <translation>Francés integral</translation>
    </message>
    <message>
        <source>French, uncontracted</source>
        <translation>francés, integral</translation>
    </message>
    <message>
        <source>French grade 2</source>
        <translation>Francés estenográfico</translation>
    </message>
    <message>
        <source>French, contracted</source>
        <translation>francés, estenográfico</translation>
    </message>
    <message>
        <source>Spanish grade 1</source>
        <translation>Español integral</translation>
    </message>
    <message>
        <source>Spanish, grade 1</source>
        <translation>español, integral</translation>
    </message>
    <message>
        <source>Spanish grade 2</source>
        <translation>Español estenográfico</translation>
    </message>
    <message>
        <source>Spanish, grade 2</source>
        <translation>español, estenográfico</translation>
    </message>
    <message>
        <source>Italian grade 1</source>
        <translation>Italiano integral</translation>
    </message>
    <message>
        <source>Italian, uncontracted</source>
        <translation>italiano, integral</translation>
    </message>
    <message>
        <source>Dutch grade 1</source>
        <translation>Neerlandés integral</translation>
    </message>
    <message>
        <source>Dutch, uncontracted</source>
        <translation>neerlandés, integral</translation>
    </message>
    <message>
        <source>Portuguese grade 1</source>
        <translation>Portugués integral</translation>
    </message>
    <message>
        <source>Portuguese, grade 1</source>
        <translation>portugués, integral</translation>
    </message>
    <message>
        <source>Danish grade 1</source>
        <translation>Danés integral</translation>
    </message>
    <message>
        <source>Danish, uncontracted</source>
        <translation>danés, integral</translation>
    </message>
    <message>
        <source>Norwegian grade 1</source>
        <translation>Noruego integral</translation>
    </message>
    <message>
        <source>Norwegian, uncontracted</source>
        <translation>noruego, integral</translation>
    </message>
    <message>
        <source>Czech grade 1</source>
        <translation>Checo integral</translation>
    </message>
    <message>
        <source>Czech, uncontracted</source>
        <translation>checo, integral</translation>
    </message>
    <message>
        <source>English EBAE grade 2 (US, before UEB)</source>
        <translation>Inglés EBAE estenográfico (EE. UU., antes del UEB)</translation>
    </message>
    <message>
        <source>English, EBAE grade 2</source>
        <translation>inglés, EBAE estenográfico</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ErrorTexts</name>
    <message>
        <source>File not found</source>
        <translation>Archivo no encontrado</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acceso al archivo denegado</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disco lleno</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Error de E/S %1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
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
        <translation>Archivo no encontrado: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>No se puede abrir el archivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>línea %1, columna %2</translation>
    </message>
    <message>
        <source>line %1, columns %2</source>
        <translation>línea %1, columnas %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> y </translation>
    </message>
    <message>
        <source> and 1 more place</source>
        <translation> y 1 lugar más</translation>
    </message>
    <message>
        <source> and %1 more places</source>
        <translation> y %1 lugares más</translation>
    </message>
    <message>
        <source>; and 1 more character</source>
        <translation>; y 1 carácter más</translation>
    </message>
    <message>
        <source>; and %1 more characters</source>
        <translation>; y %1 caracteres más</translation>
    </message>
    <message>
        <source>The braille table %1 has no braille for %2</source>
        <translation>La tabla braille %1 no tiene braille para %2</translation>
    </message>
    <message>
        <source>The braille table &quot;%1&quot; cannot be used: %2</source>
        <translation>La tabla braille &quot;%1&quot; no se puede usar: %2</translation>
    </message>
    <message>
        <source>The braille tables are missing: the folder %1 does not exist; install liblouis-data</source>
        <translation>Faltan las tablas braille: la carpeta %1 no existe; instale liblouis-data</translation>
    </message>
    <message>
        <source>The braille table %1 writes %2 with dot 7 or 8, which a six-dot plate cannot hold</source>
        <translation>La tabla braille %1 escribe %2 con el punto 7 u 8, que una placa de seis puntos no puede llevar</translation>
    </message>
    <message>
        <source>There is nothing to print: the text gives no braille cells</source>
        <translation>No hay nada que imprimir: el texto no da ninguna celda braille</translation>
    </message>
    <message>
        <source>There is no print text for the sign: it needs letters to raise above the braille</source>
        <translation>El letrero no tiene texto impreso: necesita letras que resaltar sobre el braille</translation>
    </message>
    <message>
        <source>The plate has %1 million facets, more than the %2 million the window shows: take fewer cells, or write it with veltrane-cli</source>
        <translation>La placa tiene %1 millones de facetas, más que los %2 millones que muestra la ventana: use menos celdas o escríbala con veltrane-cli</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::GuideWindow</name>
    <message>
        <source>How to 3D print</source>
        <translation>Cómo imprimir en 3D</translation>
    </message>
    <message>
        <source>No web browser could open &quot;%1&quot;; here is the guide that comes with Veltrane.</source>
        <translation>Ningún navegador web pudo abrir «%1»; aquí está la guía que acompaña a Veltrane.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::ModelControls</name>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Teselas</translation>
    </message>
    <message>
        <source>Solid, %1</source>
        <translation>Placa sólida, %1</translation>
    </message>
    <message>
        <source>Solid plate, %1 size: %2</source>
        <translation>Placa sólida, tamaño %1: %2</translation>
    </message>
    <message>
        <source>Sign, %1</source>
        <translation>Rótulo, %1</translation>
    </message>
    <message>
        <source>Sign: raised capitals above braille of the %1 size (%2)</source>
        <translation>Rótulo: mayúsculas en relieve sobre braille del tamaño %1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Model:</source>
        <translation>&amp;Modelo</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateDescription</name>
    <message>
        <source>Empty Braille plate: the text gave no cells</source>
        <translation>Placa braille vacía: el texto no dio ninguna celda</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation>1 celda</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 celdas</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 fila</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 filas</translation>
    </message>
    <message>
        <source>Braille plate, %1</source>
        <translation>Placa braille, %1</translation>
    </message>
    <message>
        <source>%1 by %2 by %3 mm</source>
        <translation>%1 × %2 × %3 mm</translation>
    </message>
    <message>
        <source>Sign with raised letters &quot;%1&quot; over braille, %2, %3</source>
        <translation>Rótulo con letras en relieve «%1» sobre braille, %2, %3</translation>
    </message>
    <message>
        <source>Solid Braille plate, %1, %2</source>
        <translation>Placa braille sólida, %1, %2</translation>
    </message>
    <message>
        <source>No Braille plate yet: convert a text</source>
        <translation>Aún no hay placa braille: convierta un texto</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateFields</name>
    <message>
        <source>dot diameter</source>
        <translation>diámetro de punto</translation>
    </message>
    <message>
        <source>dot height</source>
        <translation>altura de punto</translation>
    </message>
    <message>
        <source>dot pitch</source>
        <translation>separación entre puntos</translation>
    </message>
    <message>
        <source>cell pitch</source>
        <translation>separación entre celdas</translation>
    </message>
    <message>
        <source>line pitch</source>
        <translation>interlineado</translation>
    </message>
    <message>
        <source>margin</source>
        <translation>margen</translation>
    </message>
    <message>
        <source>base</source>
        <translation>base</translation>
    </message>
    <message>
        <source>corner radius</source>
        <translation>radio de esquina</translation>
    </message>
    <message>
        <source>hole diameter</source>
        <translation>diámetro del agujero</translation>
    </message>
    <message>
        <source>Dot diameter</source>
        <translation>Diámetro de punto</translation>
    </message>
    <message>
        <source>Dot height</source>
        <translation>Altura de punto</translation>
    </message>
    <message>
        <source>Dot pitch</source>
        <translation>Separación entre puntos</translation>
    </message>
    <message>
        <source>Cell pitch</source>
        <translation>Separación entre celdas</translation>
    </message>
    <message>
        <source>Line pitch</source>
        <translation>Interlineado</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Margen</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Radio de esquina</translation>
    </message>
    <message>
        <source>Hole diameter</source>
        <translation>Diámetro del agujero</translation>
    </message>
    <message>
        <source> The kept %1 is reset to %2.</source>
        <translation> El valor guardado de %1 vuelve a %2.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number of millimetres.</source>
        <translation>%1 «%2» no es un número de milímetros.</translation>
    </message>
    <message>
        <source>The printer&apos;s bed side &quot;%1&quot; is not from %2 to %3. The kept bed side is reset to %4.</source>
        <translation>El lado de la cama «%1» no está entre %2 y %3. El lado guardado vuelve a %4.</translation>
    </message>
    <message>
        <source>. The kept screw holes and magnets are reset, and the plate lies flat.</source>
        <translation>. Los agujeros de tornillo y los imanes guardados se quitan, y la placa queda plana.</translation>
    </message>
    <message>
        <source>hole</source>
        <translation>agujero</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>corner cut</source>
        <translation>esquina cortada</translation>
    </message>
    <message>
        <source>cone dots</source>
        <translation>puntos cónicos</translation>
    </message>
    <message>
        <source>Beyond the %1 preset: %2.</source>
        <translation>Además del ajuste %1: %2.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PlateOptionsDialog</name>
    <message>
        <source>Plate options</source>
        <translation>Opciones de la placa</translation>
    </message>
    <message>
        <source>Reset to preset</source>
        <translation>Volver al ajuste</translation>
    </message>
    <message>
        <source>The preset&apos;s dot sizes and pitches, and a plain plate: margin 4 mm, base 2 mm, square corners, no hole, no corner cut, dome dots. The printer&apos;s bed, the sign&apos;s letters and the printing and mounting stay.</source>
        <translation>Los tamaños y separaciones de puntos del ajuste, y una placa sencilla: margen 4 mm, base 2 mm, esquinas rectas, sin agujero, sin esquina cortada, puntos en cúpula. La cama de la impresora, las letras del rótulo, la impresión y el montaje se mantienen.</translation>
    </message>
    <message>
        <source>Braille size</source>
        <translation>Tamaño del braille</translation>
    </message>
    <message>
        <source>The %1 preset: %2.</source>
        <translation>El ajuste %1: %2.</translation>
    </message>
    <message>
        <source>Dot d&amp;iameter:</source>
        <translation>D&amp;iámetro de punto:</translation>
    </message>
    <message>
        <source>Dot h&amp;eight:</source>
        <translation>Al&amp;tura de punto:</translation>
    </message>
    <message>
        <source>Dot &amp;pitch:</source>
        <translation>Separación entre &amp;puntos:</translation>
    </message>
    <message>
        <source>&amp;Cell pitch:</source>
        <translation>Separación entre &amp;celdas:</translation>
    </message>
    <message>
        <source>&amp;Line pitch:</source>
        <translation>&amp;Interlineado:</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Margen:</translation>
    </message>
    <message>
        <source>&amp;Base:</source>
        <translation>&amp;Base:</translation>
    </message>
    <message>
        <source>Corner &amp;radius:</source>
        <translation>&amp;Radio de esquina:</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Rectas</translation>
    </message>
    <message>
        <source>&amp;Hole diameter:</source>
        <translation>Diámetro del &amp;agujero:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Cut the top-right corner (shows which way up)</source>
        <translation>Cortar la esquina superior derecha (indica dónde está arriba)</translation>
    </message>
    <message>
        <source>Dome (print flat)</source>
        <translation>Cúpula (imprimir plana)</translation>
    </message>
    <message>
        <source>Rounded cone (print upright)</source>
        <translation>Cono redondeado (imprimir de pie)</translation>
    </message>
    <message>
        <source>&amp;Dots:</source>
        <translation>P&amp;untos:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>A plate larger than the bed gets a warning</source>
        <translation>Una placa mayor que la cama recibe un aviso</translation>
    </message>
    <message>
        <source>Bed &amp;width:</source>
        <translation>Anc&amp;ho de la cama:</translation>
    </message>
    <message>
        <source>Bed de&amp;pth:</source>
        <translation>&amp;Fondo de la cama:</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Rótulo</translation>
    </message>
    <message>
        <source>For the models &quot;Sign, ...&quot;: raised capitals above the braille</source>
        <translation>Para los modelos «Rótulo, ...»: mayúsculas en relieve sobre el braille</translation>
    </message>
    <message>
        <source>Empty: the text itself, in capitals</source>
        <translation>Vacío: el propio texto, en mayúsculas</translation>
    </message>
    <message>
        <source>Print text</source>
        <translation>Texto en tinta</translation>
    </message>
    <message>
        <source>The raised letters, one line of the sign a line; empty: the text itself</source>
        <translation>Las letras en relieve, una línea del rótulo por línea; vacío: el propio texto</translation>
    </message>
    <message>
        <source>Print te&amp;xt:</source>
        <translation>Te&amp;xto en tinta:</translation>
    </message>
    <message>
        <source>Letter hei&amp;ght:</source>
        <translation>Altura de &amp;letra:</translation>
    </message>
    <message>
        <source>ADA: 16 to 51 mm</source>
        <translation>ADA: de 16 a 51 mm</translation>
    </message>
    <message>
        <source>Letter dep&amp;th:</source>
        <translation>Relieve de le&amp;tra:</translation>
    </message>
    <message>
        <source>ADA: 0.8 mm or more</source>
        <translation>ADA: 0,8 mm o más</translation>
    </message>
    <message>
        <source>Liberation Sans (the default)</source>
        <translation>Liberation Sans (predeterminada)</translation>
    </message>
    <message>
        <source>Font file</source>
        <translation>Archivo de fuente</translation>
    </message>
    <message>
        <source>Br&amp;owse…</source>
        <translation>Ex&amp;aminar…</translation>
    </message>
    <message>
        <source>Choose a font file</source>
        <translation>Elegir un archivo de fuente</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Fuente:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Centrado</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alineación</translation>
    </message>
    <message>
        <source>&amp;Alignment:</source>
        <translation>Alinea&amp;ción:</translation>
    </message>
    <message>
        <source>Type a number of millimetres.</source>
        <translation>Escriba un número de milímetros.</translation>
    </message>
    <message>
        <source>Choose the letters&apos; font</source>
        <translation>Elegir la fuente de las letras</translation>
    </message>
    <message>
        <source>Fonts (*.ttf *.otf *.ttc *.TTF *.OTF);;All files (*)</source>
        <translation>Fuentes (*.ttf *.otf *.ttc *.TTF *.OTF);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PreviewWidget</name>
    <message>
        <source>Fit view</source>
        <translation>Ajustar vista</translation>
    </message>
    <message>
        <source>Show the whole plate (Home)</source>
        <translation>Mostrar toda la placa (Inicio)</translation>
    </message>
    <message>
        <source>Shows the whole plate again</source>
        <translation>Muestra de nuevo toda la placa</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PrintChoices</name>
    <message>
        <source>%1 &quot;%2&quot; is not known. It is reset.</source>
        <translation>%1 «%2» no se conoce. Se restablece.</translation>
    </message>
    <message>
        <source>The way a plate is printed</source>
        <translation>La forma de imprimir una placa</translation>
    </message>
    <message>
        <source>The screw</source>
        <translation>El tornillo</translation>
    </message>
    <message>
        <source>The magnets&apos; size</source>
        <translation>El tamaño de los imanes</translation>
    </message>
    <message>
        <source>The plate&apos;s colour</source>
        <translation>El color de la placa</translation>
    </message>
    <message>
        <source>The raised part&apos;s colour</source>
        <translation>El color de la parte en relieve</translation>
    </message>
    <message>
        <source>The sign standard</source>
        <translation>La norma de señalización</translation>
    </message>
    <message>
        <source>upright on a foot</source>
        <translation>de pie sobre un soporte</translation>
    </message>
    <message>
        <source>tilted back 75 degrees on a foot</source>
        <translation>inclinada 75 grados hacia atrás sobre un soporte</translation>
    </message>
    <message>
        <source>screw holes %1</source>
        <translation>agujeros de tornillo %1</translation>
    </message>
    <message>
        <source>magnets %1</source>
        <translation>imanes %1</translation>
    </message>
    <message>
        <source>Printing: %1.</source>
        <translation>Impresión: %1.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::PrintSection</name>
    <message>
        <source>Printing and mounting</source>
        <translation>Impresión y montaje</translation>
    </message>
    <message>
        <source>&amp;Two colours</source>
        <translation>&amp;Dos colores</translation>
    </message>
    <message>
        <source>The dots and letters as a part of their own in the raised colour: a filament change at the plate&apos;s top when printed flat, a second extruder when standing</source>
        <translation>Los puntos y las letras como una pieza aparte en el color del relieve: un cambio de filamento en la parte superior de la placa al imprimirla plana, un segundo extrusor de pie</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Colores:</translation>
    </message>
    <message>
        <source>Flat, dots up</source>
        <translation>Plana, puntos arriba</translation>
    </message>
    <message>
        <source>Upright, on a foot</source>
        <translation>De pie, sobre un soporte</translation>
    </message>
    <message>
        <source>Tilted back 75°, on a foot</source>
        <translation>Inclinada 75° hacia atrás, sobre un soporte</translation>
    </message>
    <message>
        <source>Standing plates print their dots best as rounded cones; a foot along the bottom edge keeps them up without supports</source>
        <translation>Las placas de pie imprimen mejor sus puntos como conos redondeados; un soporte a lo largo del borde inferior las sostiene sin soportes de impresión</translation>
    </message>
    <message>
        <source>Print &amp;standing:</source>
        <translation>Imprimir de &amp;pie:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>M3, countersunk</source>
        <translation>M3, avellanado</translation>
    </message>
    <message>
        <source>M4, countersunk</source>
        <translation>M4, avellanado</translation>
    </message>
    <message>
        <source>Countersunk, of a diameter</source>
        <translation>Avellanado, de un diámetro</translation>
    </message>
    <message>
        <source>Two holes, one at each end of the plate, outside the braille&apos;s margin</source>
        <translation>Dos agujeros, uno en cada extremo de la placa, fuera del margen del braille</translation>
    </message>
    <message>
        <source>Screw holes</source>
        <translation>Agujeros de tornillo</translation>
    </message>
    <message>
        <source>Screw diameter</source>
        <translation>Diámetro del tornillo</translation>
    </message>
    <message>
        <source>Scre&amp;w holes:</source>
        <translation>Agujeros de &amp;tornillo:</translation>
    </message>
    <message>
        <source>Pockets for &amp;magnets</source>
        <translation>Huecos para &amp;imanes</translation>
    </message>
    <message>
        <source>Round pockets in the back, 0.2 mm larger than the magnets, with at least 0.8 mm of plate above them</source>
        <translation>Huecos redondos en la parte trasera, 0,2 mm mayores que los imanes, con al menos 0,8 mm de placa encima</translation>
    </message>
    <message>
        <source>Magnet diameter</source>
        <translation>Diámetro del imán</translation>
    </message>
    <message>
        <source>Magnet height</source>
        <translation>Altura del imán</translation>
    </message>
    <message>
        <source>Magnets:</source>
        <translation>Imanes:</translation>
    </message>
    <message>
        <source>No standard</source>
        <translation>Ninguna norma</translation>
    </message>
    <message>
        <source>After each Convert the status line says which of its rules the plate meets</source>
        <translation>Tras cada conversión, la línea de estado indica qué reglas de la norma cumple la placa</translation>
    </message>
    <message>
        <source>Check a&amp;gainst:</source>
        <translation>Co&amp;mprobar con:</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Raised part</source>
        <translation>Parte en relieve</translation>
    </message>
    <message>
        <source>%1 colour</source>
        <translation>Color: %1</translation>
    </message>
    <message>
        <source>Raised</source>
        <translation>Relieve</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, press to choose another</source>
        <translation>%1, pulse para elegir otro</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::SaveDialog</name>
    <message>
        <source>This plate cannot be saved as a .%1 file: its files are %2. Choose the solid plate for a 3MF file, or name the file %3.</source>
        <translation>Esta placa no se puede guardar como archivo .%1: sus archivos son %2. Elija la placa sólida para un archivo 3MF, o llame al archivo %3.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
    <message>
        <source>Stl 3d file (*.stl)</source>
        <translation>Archivo 3D STL (*.stl)</translation>
    </message>
    <message>
        <source>Binary STL (*.stl)</source>
        <translation>STL binario (*.stl)</translation>
    </message>
    <message>
        <source>3MF print-ready (*.3mf)</source>
        <translation>3MF listo para imprimir (*.3mf)</translation>
    </message>
    <message>
        <source>Braille text for embossers (*.brf)</source>
        <translation>Texto braille para impresoras braille (*.brf)</translation>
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
        <translation>Altura de letra</translation>
    </message>
    <message>
        <source>letter height</source>
        <translation>altura de letra</translation>
    </message>
    <message>
        <source>Letter depth</source>
        <translation>Relieve de letra</translation>
    </message>
    <message>
        <source>letter depth</source>
        <translation>relieve de letra</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number of millimetres.</source>
        <translation>%1 «%2» no es un número de milímetros.</translation>
    </message>
    <message>
        <source> The kept %1 is reset to %2.</source>
        <translation> El valor guardado de %1 vuelve a %2.</translation>
    </message>
    <message>
        <source>print text &quot;%1&quot;</source>
        <translation>texto en tinta «%1»</translation>
    </message>
    <message>
        <source>%1 deep</source>
        <translation>%1 de relieve</translation>
    </message>
    <message>
        <source>font %1</source>
        <translation>fuente %1</translation>
    </message>
    <message>
        <source>centred</source>
        <translation>centrado</translation>
    </message>
    <message>
        <source>Letters: %1.</source>
        <translation>Letras: %1.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TForm1</name>
    <message>
        <source>Insert text here and press convert. Why not use it to create a keychain, tag, or even 3D printable pages?</source>
        <translation>Escriba aquí el texto y pulse Convertir. ¿Por qué no crear un llavero, una etiqueta o incluso páginas imprimibles en 3D?</translation>
    </message>
    <message>
        <source>Save your braille 3d model to Ascii STL file</source>
        <translation>Guardar su modelo 3D braille en un archivo STL ASCII</translation>
    </message>
    <message>
        <source>Save your braille plate, ready to print</source>
        <translation>Guardar su placa braille, lista para imprimir</translation>
    </message>
    <message>
        <source>The plate shown is out of date: Convert shows the changes, and Save converts first.</source>
        <translation>La placa mostrada está desactualizada: Convertir muestra los cambios, y Guardar convierte primero.</translation>
    </message>
    <message>
        <source>The plate is incomplete: its conversion stopped on an error. Convert again before saving</source>
        <translation>La placa está incompleta: su conversión se detuvo por un error. Vuelva a convertir antes de guardar</translation>
    </message>
    <message>
        <source>No program could open the page on 3D printing; open it by hand: &quot;%1&quot;</source>
        <translation>Ningún programa pudo abrir la página sobre impresión 3D; ábrala a mano: «%1»</translation>
    </message>
    <message>
        <source>The address of the page on 3D printing, &quot;%1&quot;, is refused: only http, https and file addresses are opened</source>
        <translation>La dirección de la página sobre impresión 3D, «%1», se rechaza: solo se abren direcciones http, https y file</translation>
    </message>
    <message>
        <source>Left click and drag to rotate, mouse wheel to zoom</source>
        <translation>Clic izquierdo y arrastrar para girar, rueda del ratón para ampliar</translation>
    </message>
    <message>
        <source>Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? &apos;) </source>
        <translation>Texto para convertir: letras (a..z, A..Z), números, puntuación (, . : ; ! ? &apos;) </translation>
    </message>
    <message>
        <source>Col length: %1</source>
        <translation>Columnas: %1</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file</source>
        <translation>Aprender a imprimir este archivo en 3D</translation>
    </message>
    <message>
        <source>Plate options…</source>
        <translation>Opciones placa…</translation>
    </message>
    <message>
        <source>Insert text to be converted to Braille</source>
        <translation>Texto para pasar a braille</translation>
    </message>
    <message>
        <source>Convert was cancelled.</source>
        <translation>Se canceló la conversión.</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>Converting the labels</source>
        <translation>Convirtiendo las etiquetas</translation>
    </message>
    <message>
        <source>A sheet&apos;s labels lie flat in one colour, without screw holes or magnets.</source>
        <translation>Las etiquetas de una hoja quedan planas, de un solo color, sin agujeros de tornillo ni imanes.</translation>
    </message>
    <message>
        <source>The guide on 3D printing that comes with the program is missing</source>
        <translation>Falta la guía de impresión 3D que acompaña al programa</translation>
    </message>
    <message>
        <source>; the guide that comes with the program is opened instead</source>
        <translation>; se abre en su lugar la guía que acompaña al programa</translation>
    </message>
    <message>
        <source>Text cut to its first %1 characters: a plate holds at most %2 cells.</source>
        <translation>Texto recortado a sus primeros %1 caracteres: una placa admite como máximo %2 celdas.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Guardando</translation>
    </message>
    <message>
        <source>Saving the sheet</source>
        <translation>Guardando la hoja</translation>
    </message>
    <message>
        <source>Save was cancelled after %1 of %2 beds.</source>
        <translation>Se canceló el guardado tras %1 de %2 camas.</translation>
    </message>
    <message>
        <source>Sheet saved on %1 beds: %2 to %3.</source>
        <translation>Hoja guardada en %1 camas: de %2 a %3.</translation>
    </message>
    <message>
        <source>The text to convert (Enter converts it)</source>
        <translation>El texto para convertir (Intro lo convierte)</translation>
    </message>
    <message>
        <source>Column length: cells per row, 1 to 20 (arrow keys)</source>
        <translation>Longitud de fila: celdas por fila, de 1 a 20 (flechas)</translation>
    </message>
    <message>
        <source>Convert the text into a Braille plate (Enter)</source>
        <translation>Convertir el texto en una placa braille (Intro)</translation>
    </message>
    <message>
        <source>Save the plate as a file to print: STL, or 3MF for the solid plate (Ctrl+S)</source>
        <translation>Guardar la placa como archivo para imprimir: STL, o 3MF para la placa sólida (Ctrl+S)</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file (F1)</source>
        <translation>Aprender a imprimir este archivo en 3D (F1)</translation>
    </message>
    <message>
        <source>Text to be converted</source>
        <translation>Texto para convertir</translation>
    </message>
    <message>
        <source> Enter converts.</source>
        <translation> Intro convierte.</translation>
    </message>
    <message>
        <source>Column length</source>
        <translation>Longitud de fila</translation>
    </message>
    <message>
        <source>Cells per row, 1 to 20. Arrow keys change it.</source>
        <translation>Celdas por fila, de 1 a 20. Las flechas la cambian.</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Converts the text into a Braille plate. Shortcut: Enter.</source>
        <translation>Convierte el texto en una placa braille. Atajo: Intro.</translation>
    </message>
    <message>
        <source>Save 3D model</source>
        <translation>Guardar modelo 3D</translation>
    </message>
    <message>
        <source>Saves the plate as a file to print: STL, or 3MF for the solid plate. Shortcut: Ctrl+S.</source>
        <translation>Guarda la placa como archivo para imprimir: STL, o 3MF para la placa sólida. Atajo: Ctrl+S.</translation>
    </message>
    <message>
        <source>How to 3D print</source>
        <translation>Cómo imprimir en 3D</translation>
    </message>
    <message>
        <source>Learn how to 3d print this file. Shortcut: F1.</source>
        <translation>Aprender a imprimir este archivo en 3D. Atajo: F1.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Closes Veltrane.</source>
        <translation>Cierra Veltrane.</translation>
    </message>
    <message>
        <source>Braille</source>
        <translation>Braille</translation>
    </message>
    <message>
        <source>The plate&apos;s rows in Unicode braille, one row a line, for a braille display or for copying.</source>
        <translation>Las filas de la placa en braille Unicode, una por línea, para una línea braille o para copiar.</translation>
    </message>
    <message>
        <source>What the rows read as, read back by the braille mode: a check, not a proof.</source>
        <translation>Lo que dicen las filas, retrotraducidas por el modo braille: una comprobación, no una prueba.</translation>
    </message>
    <message>
        <source>3D view</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>The outcome of the last action</source>
        <translation>El resultado de la última acción</translation>
    </message>
    <message>
        <source>Tiles, or the solid plate or a sign in a braille size. Shortcut: Alt+M.</source>
        <translation>Teselas, o la placa sólida o un rótulo en un tamaño de braille. Atajo: Alt+M.</translation>
    </message>
    <message>
        <source>Tiles, or the solid plate or a sign in a braille size (Alt+M)</source>
        <translation>Teselas, o la placa sólida o un rótulo en un tamaño de braille (Alt+M)</translation>
    </message>
    <message>
        <source>Plate options</source>
        <translation>Opciones de la placa</translation>
    </message>
    <message>
        <source>The solid plate&apos;s dot sizes, margin, base, corners, hole and dot shape, the printer&apos;s bed, and a sign&apos;s letters</source>
        <translation>Tamaños de punto, margen, base, esquinas, agujero y forma de punto de la placa sólida, la cama de la impresora y las letras de un rótulo</translation>
    </message>
    <message>
        <source>The braille mode cannot read these rows back: %1</source>
        <translation>El modo braille no puede retrotraducir estas filas: %1</translation>
    </message>
    <message>
        <source>The last Convert stopped on an error: the plate shown is incomplete.</source>
        <translation>La última conversión se detuvo por un error: la placa mostrada está incompleta.</translation>
    </message>
    <message>
        <source>The last Convert stopped on an error: the plate shown is from before it.</source>
        <translation>La última conversión se detuvo por un error: la placa mostrada es la anterior.</translation>
    </message>
    <message>
        <source>, incomplete: its conversion stopped on an error</source>
        <translation>, incompleta: su conversión se detuvo por un error</translation>
    </message>
    <message>
        <source>, out of date: press Convert</source>
        <translation>, desactualizada: pulse Convertir</translation>
    </message>
    <message>
        <source>One label per line makes a sheet of solid plates or signs, not of tiles: choose a Solid or Sign model</source>
        <translation>Una etiqueta por línea da una hoja de placas sólidas o rótulos, no de teselas: elija un modelo «Placa sólida» o «Rótulo»</translation>
    </message>
    <message>
        <source>Each sign of a sheet raises the text of its own line.</source>
        <translation>Cada rótulo de una hoja lleva en relieve el texto de su propia línea.</translation>
    </message>
    <message>
        <source>%1 (uncertain: translated again, these words do not give the plate&apos;s cells)</source>
        <translation>%1 (dudoso: traducidas de nuevo, estas palabras no dan las celdas de la placa)</translation>
    </message>
    <message>
        <source>CONVERT</source>
        <translation>CONVERTIR</translation>
    </message>
    <message>
        <source>SAVE 3D MODEL</source>
        <translation>GUARDAR</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>SALIR</translation>
    </message>
    <message>
        <source>HOW TO 3D PRINT</source>
        <translation>IMPRIMIR EN 3D</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TableChooserDialog</name>
    <message>
        <source>Braille table</source>
        <translation>Tabla braille</translation>
    </message>
    <message>
        <source>Search: language, name or file</source>
        <translation>Buscar: idioma, nombre o archivo</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TableCompiler</name>
    <message>
        <source>Compiling the braille table</source>
        <translation>Compilando la tabla braille</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::TranslationControls</name>
    <message>
        <source>Other table…</source>
        <translation>Otra tabla…</translation>
    </message>
    <message>
        <source>Text to be converted: </source>
        <translation>Texto para convertir: </translation>
    </message>
    <message>
        <source>Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? &apos;) </source>
        <translation>letras (a..z, A..Z), números, puntuación (, . : ; ! ? &apos;) </translation>
    </message>
    <message>
        <source>Braille:</source>
        <translation>Braille:</translation>
    </message>
    <message>
        <source>Braille code</source>
        <translation>Código braille</translation>
    </message>
    <message>
        <source>How the text becomes braille: Basic, the built-in table, or a liblouis table. Up and Down choose.</source>
        <translation>Cómo el texto se vuelve braille: Basic, la tabla integrada, o una tabla de liblouis. Arriba y Abajo eligen.</translation>
    </message>
    <message>
        <source>Basic is a simplified code (a number sign before each digit, no letter sign after digits, no contractions): signs that braille readers read should use a UEB or national table.</source>
        <translation>Basic es un código simplificado (un signo de número antes de cada cifra, sin signo de letra tras las cifras, sin contracciones): los rótulos que leen lectores de braille deberían usar una tabla UEB o nacional.</translation>
    </message>
    <message>
        <source>Keep words whole</source>
        <translation>Palabras enteras</translation>
    </message>
    <message>
        <source>Starts a word that does not fit in the rest of a row on the next row, and divides only a word longer than a row. On by default for a liblouis table.</source>
        <translation>Empieza en la fila siguiente una palabra que no cabe en el resto de una fila, y solo divide una palabra más larga que una fila. Activado por defecto para una tabla de liblouis.</translation>
    </message>
    <message>
        <source>Start a word that does not fit on the next row</source>
        <translation>Empezar en la fila siguiente una palabra que no cabe</translation>
    </message>
    <message>
        <source>Drop unknown</source>
        <translation>Sin desconocidos</translation>
    </message>
    <message>
        <source>Drop unknown characters</source>
        <translation>Omitir los caracteres desconocidos</translation>
    </message>
    <message>
        <source>Leaves out the characters the braille table does not define, and names them on the status line. Off, they stop Convert with an error naming each.</source>
        <translation>Omite los caracteres que la tabla braille no define, y los nombra en la línea de estado. Desactivado, detienen la conversión con un error que nombra cada uno.</translation>
    </message>
    <message>
        <source>Leave out characters the braille table does not define, instead of stopping with an error</source>
        <translation>Omitir los caracteres que la tabla braille no define, en lugar de detenerse con un error</translation>
    </message>
    <message>
        <source>One label per line</source>
        <translation>Una etiqueta por línea</translation>
    </message>
    <message>
        <source>Each line of the text a label, all on one sheet</source>
        <translation>Cada línea del texto una etiqueta, todas en una hoja</translation>
    </message>
    <message>
        <source>. The braille mode is back to Basic</source>
        <translation>. El modo braille vuelve a Basic</translation>
    </message>
    <message>
        <source>Check &quot;Drop unknown&quot; beside the Braille selector to leave them out</source>
        <translation>Marque «Sin desconocidos» junto al selector de braille para omitirlos</translation>
    </message>
    <message>
        <source>Letters, numbers and the punctuation , . : ; ! ? &apos; become Braille cells.</source>
        <translation>Las letras, los números y la puntuación , . : ; ! ? &apos; se vuelven celdas braille.</translation>
    </message>
    <message>
        <source>Any text: %1.</source>
        <translation>Cualquier texto: %1.</translation>
    </message>
    <message>
        <source>Any text: %1</source>
        <translation>Cualquier texto: %1</translation>
    </message>
    <message>
        <source>Makes each line of the text a label of its own, all of them placed on the printer&apos;s bed as one sheet of solid plates or signs, as the Model says. Shift+Enter starts a new line.</source>
        <translation>Hace de cada línea del texto una etiqueta propia, todas colocadas en la cama de la impresora como una hoja de placas sólidas o rótulos, según el modelo. Mayús+Intro empieza una línea nueva.</translation>
    </message>
</context>
<context>
    <name>veltrane::ui::WindowTexts</name>
    <message>
        <source>Veltrane started.</source>
        <translation>Veltrane iniciado.</translation>
    </message>
    <message>
        <source>Save file was cancelled</source>
        <translation>Se canceló el guardado</translation>
    </message>
    <message>
        <source>STL keeps no colours: the plate and the raised part are two files that line up when loaded together (load the second as a part of the first).</source>
        <translation>El STL no guarda colores: la placa y la parte en relieve son dos archivos que encajan al cargarlos juntos (cargue el segundo como pieza del primero).</translation>
    </message>
    <message>
        <source>; plate and raised part apart</source>
        <translation>; placa y parte en relieve separadas</translation>
    </message>
    <message>
        <source>; standing upright on a foot</source>
        <translation>; de pie sobre un soporte</translation>
    </message>
    <message>
        <source>; tilted back 75 degrees on a foot</source>
        <translation>; inclinada 75 grados hacia atrás sobre un soporte</translation>
    </message>
    <message>
        <source>File : %1 saved successfully.</source>
        <translation>Archivo %1 guardado correctamente.</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 etiqueta</translation>
    </message>
    <message>
        <source>%1 labels</source>
        <translation>%1 etiquetas</translation>
    </message>
    <message>
        <source>1 plate</source>
        <translation>1 placa</translation>
    </message>
    <message>
        <source>%1 plates</source>
        <translation>%1 placas</translation>
    </message>
    <message>
        <source>1 bed</source>
        <translation>1 cama</translation>
    </message>
    <message>
        <source>%1 beds</source>
        <translation>%1 camas</translation>
    </message>
    <message>
        <source>Sheet: %1, %2 on %3.</source>
        <translation>Hoja: %1, %2 en %3.</translation>
    </message>
    <message>
        <source>Sheet: %1 on %2.</source>
        <translation>Hoja: %1 en %2.</translation>
    </message>
    <message>
        <source>the plate is %1, larger than the bed (%2)</source>
        <translation>la placa mide %1, más que la cama (%2)</translation>
    </message>
    <message>
        <source>Warning: %1.</source>
        <translation>Aviso: %1.</translation>
    </message>
    <message>
        <source>Text converted in %1 cols and %2 rows.</source>
        <translation>Texto convertido en %1 columnas y %2 filas.</translation>
    </message>
    <message>
        <source> Solid plate %1 mm, %2 facets</source>
        <translation> Placa sólida %1 mm, %2 facetas</translation>
    </message>
    <message>
        <source> Sign %1 mm, %2 facets; letters %3 high, stroke %4</source>
        <translation> Rótulo %1 mm, %2 facetas; letras de %3 de alto, trazo de %4</translation>
    </message>
    <message>
        <source>, gap %1</source>
        <translation>, separación %1</translation>
    </message>
    <message>
        <source>%1 must be a number of millimetres</source>
        <translation>%1 debe ser un número de milímetros</translation>
    </message>
    <message>
        <source>%1 must be zero or more, not %2</source>
        <translation>%1 debe ser cero o más, no %2</translation>
    </message>
    <message>
        <source>%1 must be more than zero, not %2</source>
        <translation>%1 debe ser mayor que cero, no %2</translation>
    </message>
    <message>
        <source>%1 %2 is less than %3: no printer makes a feature that small</source>
        <translation>%1 %2 es menor que %3: ninguna impresora hace un detalle tan pequeño</translation>
    </message>
    <message>
        <source>%1 %2 is less than %3: a thinner plate does not hold together</source>
        <translation>%1 %2 es menor que %3: una placa más fina no se sostiene</translation>
    </message>
    <message>
        <source>Corner radius %1 is more than the margin allows: at most %2</source>
        <translation>El radio de esquina %1 supera lo que permite el margen: como máximo %2</translation>
    </message>
    <message>
        <source>Hole diameter %1 does not fit: this plate has no room for a hole</source>
        <translation>El diámetro del agujero %1 no cabe: esta placa no tiene sitio para un agujero</translation>
    </message>
    <message>
        <source>Hole diameter %1 is too large for this plate: at most %2</source>
        <translation>El diámetro del agujero %1 es demasiado grande para esta placa: como máximo %2</translation>
    </message>
    <message>
        <source>Letter height %1 is less than %2, the least that prints as letters</source>
        <translation>La altura de letra %1 es menor que %2, lo mínimo que se imprime como letras</translation>
    </message>
    <message>
        <source>Letter height %1 is more than %2, the most the ADA allows for tactile characters (16 to 51 mm)</source>
        <translation>La altura de letra %1 supera %2, lo máximo que la ADA permite para caracteres táctiles (de 16 a 51 mm)</translation>
    </message>
    <message>
        <source>Letter height %1 is below the ADA minimum of %2 for tactile characters</source>
        <translation>La altura de letra %1 está por debajo del mínimo ADA de %2 para caracteres táctiles</translation>
    </message>
    <message>
        <source>Letter depth %1 is less than %2, the least the ADA allows for raised characters</source>
        <translation>El relieve de letra %1 es menor que %2, lo mínimo que la ADA permite para caracteres en relieve</translation>
    </message>
    <message>
        <source>%1 %2 is more than %3</source>
        <translation>%1 %2 es mayor que %3</translation>
    </message>
    <message>
        <source>the file &quot;%1&quot; of an earlier sheet of more beds is left as it was: it is not part of this sheet</source>
        <translation>el archivo &quot;%1&quot; de una hoja anterior de más camas queda como estaba: no forma parte de esta hoja</translation>
    </message>
    <message>
        <source>the files &quot;%1&quot; and &quot;%2&quot; of an earlier sheet of more beds are left as they were: they are not part of this sheet</source>
        <translation>los archivos &quot;%1&quot; y &quot;%2&quot; de una hoja anterior de más camas quedan como estaban: no forman parte de esta hoja</translation>
    </message>
    <message>
        <source>the %1 files &quot;%2&quot; to &quot;%3&quot; of an earlier sheet of more beds are left as they were: they are not part of this sheet</source>
        <translation>los %1 archivos &quot;%2&quot; a &quot;%3&quot; de una hoja anterior de más camas quedan como estaban: no forman parte de esta hoja</translation>
    </message>
    <message>
        <source>Dot diameter</source>
        <translation>Diámetro de punto</translation>
    </message>
    <message>
        <source>Dot height</source>
        <translation>Altura de punto</translation>
    </message>
    <message>
        <source>Dot pitch</source>
        <translation>Separación entre puntos</translation>
    </message>
    <message>
        <source>Cell pitch</source>
        <translation>Separación entre celdas</translation>
    </message>
    <message>
        <source>Line pitch</source>
        <translation>Interlineado</translation>
    </message>
    <message>
        <source>Letter height</source>
        <translation>Altura de letra</translation>
    </message>
    <message>
        <source>Letter stroke</source>
        <translation>Grosor del trazo</translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation>Espaciado entre letras</translation>
    </message>
    <message>
        <source>Letter relief</source>
        <translation>Relieve de letra</translation>
    </message>
    <message>
        <source>Braille distance</source>
        <translation>Distancia al braille</translation>
    </message>
    <message>
        <source>Braille grade</source>
        <translation>Grado de braille</translation>
    </message>
    <message>
        <source>uncontracted</source>
        <translation>integral</translation>
    </message>
    <message>
        <source>partly contracted</source>
        <translation>parcialmente estenográfico</translation>
    </message>
    <message>
        <source>contracted</source>
        <translation>estenográfico</translation>
    </message>
    <message>
        <source>not stated by the table</source>
        <translation>no indicado por la tabla</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>not measured (no word has two letters)</source>
        <translation>no medido (ninguna palabra tiene dos letras)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Australia NCC and AS 1428, ABA braille</source>
        <translation>Australia NCC y AS 1428, braille ABA</translation>
    </message>
    <message>
        <source>California CBC 11B-703</source>
        <translation>California CBC 11B-703</translation>
    </message>
    <message>
        <source>DIN 32986 and DIN 32976</source>
        <translation>DIN 32986 y DIN 32976</translation>
    </message>
    <message>
        <source>US ADA 2010 §703</source>
        <translation>ADA 2010 (EE. UU.) §703</translation>
    </message>
    <message>
        <source>Checked against %1: %2 rules, all ok.</source>
        <translation>Comprobado según %1: %2 reglas, todas cumplidas.</translation>
    </message>
    <message>
        <source>Checked against %1: %2 of %3 rules outside: %4.</source>
        <translation>Comprobado según %1: %2 de %3 reglas no cumplidas: %4.</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Cancelando…</translation>
    </message>
</context>
</TS>
