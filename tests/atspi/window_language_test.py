#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window in the user's language, as a screen reader sees it over AT-SPI.

Starts the program under LANG=C and under German, French and Spanish locales, reads its
accessible tree, and checks that every control a screen reader user meets is named and described
in that language (in English, byte for byte as ever, under LANG=C), that a Convert's status line
is announced in it, that the plate options dialog and its standard buttons (Qt's own
translations) follow, and that an error box is an alert named "Error" in the language. Run it
on a display and a session bus of its own (run_window_tree_test.sh VELTRANE window_language_test.py).

Usage: window_language_test.py VELTRANE_EXECUTABLE
"""
import os
import sys
import tempfile

import window_tree_test as tree
from window_tree_test import check, controls, choice_value, find_app, pump, walk

# What each locale's window shows: (role, name, a part of the description) for the main
# window's controls, the choices' values, the status line before and after converting "Hi" at 2
# cells a row, the view's description then, and the dialog and alert with their buttons.
LANGUAGES = {
    "C": dict(
        controls=[
            ("combo box", "Braille code", "liblouis table"),
            ("check box", "Keep words whole", "next row"),
            ("check box", "Drop unknown characters", "does not define"),
            ("check box", "One label per line", "label of its own"),
            ("text", "Text to be converted", "Enter converts."),
            ("slider", "Column length", "Arrow keys change it."),
            ("push button", "Convert", "Shortcut: Enter."),
            ("push button", "Save 3D model", "Shortcut: Ctrl+S."),
            ("push button", "How to 3D print", "Shortcut: F1."),
            ("push button", "Exit", "Closes Veltrane."),
            ("combo box", "Model", "braille size"),
            ("push button", "Plate options", "printer's bed"),
            ("image", "3D view", "No Braille plate yet: convert a text"),
            ("push button", "Fit view", "Shows the whole plate again"),
            ("status bar", "Veltrane started.", "The outcome of the last action"),
            ("label", "Insert text to be converted to Braille", ""),
            ("label", "Left click and drag to rotate, mouse wheel to zoom", ""),
            ("label", "Col length: 10", ""),
        ],
        values=[("Braille code", "Basic"), ("Model", "Tiles")],
        converted="Text converted in 2 cols and 2 rows.",
        view="Braille plate, 3 cells in 2 rows",
        dialog="Plate options",
        dialog_controls=[("spin button", "Dot diameter"), ("spin button", "Corner radius"),
                         ("combo box", "Dots"), ("push button", "Reset to preset"),
                         ("push button", "OK"), ("push button", "Cancel")],
        cancel="Cancel",
        ok="OK",
        alert="Error"),
    "de_DE.UTF-8": dict(
        controls=[
            ("combo box", "Braillesystem", "liblouis-Tabelle"),
            ("check box", "Ganze Wörter", "nächsten Zeile"),
            ("check box", "Unbekannte Zeichen weglassen", "nicht definiert"),
            ("check box", "Ein Etikett je Zeile", "eigenen Etikett"),
            ("text", "Umzuwandelnder Text", "Die Eingabetaste wandelt um."),
            ("slider", "Spaltenzahl", "Die Pfeiltasten ändern sie."),
            ("push button", "Umwandeln", "Tastenkürzel: Eingabetaste."),
            ("push button", "3D-Modell speichern", "Tastenkürzel: Strg+S."),
            ("push button", "Anleitung zum 3D-Druck", "Tastenkürzel: F1."),
            ("push button", "Beenden", "Schließt Veltrane."),
            ("combo box", "Modell", "Braillegröße"),
            ("push button", "Plattenoptionen", "Druckbett"),
            ("image", "3D-Ansicht", "Noch keine Brailleplatte: einen Text umwandeln"),
            ("push button", "Ansicht einpassen", "Zeigt wieder die ganze Platte"),
            ("status bar", "Veltrane gestartet.", "Das Ergebnis der letzten Aktion"),
            ("label", "Text für Braille eingeben", ""),
            ("label", "Linksklick und Ziehen zum Drehen, Mausrad zum Zoomen", ""),
            ("label", "Spalten: 10", ""),
        ],
        values=[("Braillesystem", "Basic"), ("Modell", "Kacheln")],
        converted="Text umgewandelt in 2 Spalten und 2 Zeilen.",
        view="Brailleplatte, 3 Zellen in 2 Zeilen",
        dialog="Plattenoptionen",
        dialog_controls=[("spin button", "Punktdurchmesser"), ("spin button", "Eckenradius"),
                         ("combo box", "Punkte"), ("push button", "Auf Vorgabe zurücksetzen"),
                         ("push button", "OK"), ("push button", "Abbrechen")],
        cancel="Abbrechen",
        ok="OK",
        alert="Fehler"),
    "fr_FR.UTF-8": dict(
        controls=[
            ("combo box", "Code braille", "table liblouis"),
            ("check box", "Mots entiers", "ligne suivante"),
            ("check box", "Omettre les caractères inconnus", "ne définit pas"),
            ("check box", "Une étiquette par ligne", "étiquette à part"),
            ("text", "Texte à convertir", "Entrée convertit."),
            ("slider", "Longueur de ligne", "Les flèches la changent."),
            ("push button", "Convertir", "Raccourci : Entrée."),
            ("push button", "Enregistrer le modèle 3D", "Raccourci : Ctrl+S."),
            ("push button", "Imprimer en 3D", "Raccourci : F1."),
            ("push button", "Quitter", "Ferme Veltrane."),
            ("combo box", "Modèle", "format de braille"),
            ("push button", "Options de la plaque", "plateau"),
            ("image", "Vue 3D", "Pas encore de plaque braille : convertissez un texte"),
            ("push button", "Ajuster la vue", "Montre de nouveau toute la plaque"),
            ("status bar", "Veltrane a démarré.", "Le résultat de la dernière action"),
            ("label", "Texte à convertir en braille", ""),
            ("label", "Clic gauche et glisser pour tourner, molette pour zoomer", ""),
            ("label", "Colonnes : 10", ""),
        ],
        values=[("Code braille", "Basic"), ("Modèle", "Carreaux")],
        converted="Texte converti en 2 colonnes et 2 lignes.",
        view="Plaque braille, 3 cellules sur 2 lignes",
        dialog="Options de la plaque",
        dialog_controls=[("spin button", "Diamètre des points"), ("spin button", "Rayon des coins"),
                         ("combo box", "Points"), ("push button", "Revenir au préréglage"),
                         ("push button", "OK"), ("push button", "Annuler")],
        cancel="Annuler",
        ok="OK",
        alert="Erreur"),
    "es_ES.UTF-8": dict(
        controls=[
            ("combo box", "Código braille", "tabla de liblouis"),
            ("check box", "Palabras enteras", "fila siguiente"),
            ("check box", "Omitir los caracteres desconocidos", "no define"),
            ("check box", "Una etiqueta por línea", "etiqueta propia"),
            ("text", "Texto para convertir", "Intro convierte."),
            ("slider", "Longitud de fila", "Las flechas la cambian."),
            ("push button", "Convertir", "Atajo: Intro."),
            ("push button", "Guardar modelo 3D", "Atajo: Ctrl+S."),
            ("push button", "Cómo imprimir en 3D", "Atajo: F1."),
            ("push button", "Salir", "Cierra Veltrane."),
            ("combo box", "Modelo", "tamaño de braille"),
            ("push button", "Opciones de la placa", "cama"),
            ("image", "Vista 3D", "Aún no hay placa braille: convierta un texto"),
            ("push button", "Ajustar vista", "Muestra de nuevo toda la placa"),
            ("status bar", "Veltrane iniciado.", "El resultado de la última acción"),
            ("label", "Texto para pasar a braille", ""),
            ("label", "Clic izquierdo y arrastrar para girar, rueda del ratón para ampliar", ""),
            ("label", "Columnas: 10", ""),
        ],
        values=[("Código braille", "Basic"), ("Modelo", "Teselas")],
        converted="Texto convertido en 2 columnas y 2 filas.",
        view="Placa braille, 3 celdas en 2 filas",
        dialog="Opciones de la placa",
        dialog_controls=[("spin button", "Diámetro de punto"), ("spin button", "Radio de esquina"),
                         ("combo box", "Puntos"), ("push button", "Volver al ajuste"),
                         ("push button", "Aceptar"), ("push button", "Cancelar")],
        cancel="Cancelar",
        ok="Aceptar",
        alert="Error"),
}


def start(veltrane, home, lang, parts=None):
    """The program under LANG=`lang`, reading its part files from `parts` when given."""
    if parts is not None:
        os.makedirs(os.path.join(home, "Quorvel"), exist_ok=True)
        with open(os.path.join(home, "Quorvel", "Veltrane.conf"), "w") as settings:
            settings.write("[General]\nPartsFolder=" + parts + "\n")
    return tree.start(veltrane, home, lang)


def top_level(program, accept):
    """The first top-level object of the program that `accept` takes, or None."""
    app = find_app(program.pid)
    for i in range(app.get_child_count() if app else 0):
        top = app.get_child_at_index(i)
        if top is not None and accept(top):
            return top
    return None


def window_speaks(veltrane, lang, want):
    with tempfile.TemporaryDirectory() as home:
        program, window = start(veltrane, home, lang)
        try:
            if window is None:
                check(False, f"{lang}: the window never appeared on the accessibility bus")
                return
            table = controls(window)
            for role, name, description in want["controls"]:
                node = table.get((role, name))
                check(node is not None, f"{lang}: no {role} named {name!r} in the tree")
                if node is not None and description:
                    check(description in node.get_description(),
                          f"{lang}: {name!r} describes itself as {node.get_description()!r}")
            for name, value in want["values"]:
                choice = table.get(("combo box", name))
                if choice is not None:
                    check(choice_value(choice) == value,
                          f"{lang}: the {name} choice's value is {choice_value(choice)!r}")

            field = table.get(("text", want["controls"][4][1]))
            slider = table.get(("slider", want["controls"][5][1]))
            convert = table.get(("push button", want["controls"][6][1]))
            if field is None or slider is None or convert is None:
                return
            field.set_text_contents("Hi")
            slider.set_current_value(2)
            pump(5, lambda: slider.get_current_value() == 2)
            convert.do_action(0)
            check(pump(10, lambda: ("status bar", want["converted"]) in controls(window)),
                  f"{lang}: the status line never said {want['converted']!r}")
            view = controls(window).get(("image", want["controls"][12][1]))
            if view is not None:
                check(view.get_description() == want["view"],
                      f"{lang}: the view describes {view.get_description()!r}")

            # The plate options dialog, with Qt's own buttons in the language.
            table[("push button", want["controls"][11][1])].do_action(0)
            found = []
            if not pump(10, lambda: found.append(top_level(program, lambda t: t.get_name() == want["dialog"]))
                        or found[-1] is not None):
                check(False, f"{lang}: no dialog named {want['dialog']!r}")
            else:
                named = controls(found[-1])
                for role, name in want["dialog_controls"]:
                    check((role, name) in named, f"{lang}: the dialog has no {role} named {name!r}")
                cancel = named.get(("push button", want["cancel"]))
                if cancel is not None:
                    cancel.do_action(0)
                    pump(5, lambda: top_level(program, lambda t: t.get_name() == want["dialog"]) is None)
        finally:
            tree.stop(program)

    # Without part files a Convert fails: the error box is an alert named in the language.
    with tempfile.TemporaryDirectory() as home:
        program, window = start(veltrane, home, lang, parts=os.path.join(home, "no-parts"))
        try:
            if window is None:
                check(False, f"{lang}: the window never appeared on the accessibility bus")
                return
            controls(window)[("push button", want["controls"][6][1])].do_action(0)
            alert = []
            check(pump(10, lambda: alert.append(top_level(program, lambda t: t.get_role_name() == "alert"))
                       or alert[-1] is not None), f"{lang}: no alert for the failed Convert")
            if alert and alert[-1] is not None:
                check(alert[-1].get_name() == want["alert"],
                      f"{lang}: the alert's name is {alert[-1].get_name()!r}")
                ok = [n for n in walk(alert[-1], []) if n.get_role_name() == "push button"]
                check([n.get_name() for n in ok] == [want["ok"]],
                      f"{lang}: the alert's buttons are {[n.get_name() for n in ok]}")
                if ok:
                    ok[0].do_action(0)
        finally:
            tree.stop(program)


def main():
    veltrane = os.path.abspath(sys.argv[1])
    for lang, want in LANGUAGES.items():
        window_speaks(veltrane, lang, want)
    return 1 if tree.failures else 0


if __name__ == "__main__":
    sys.exit(main())
