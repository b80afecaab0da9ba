#!/usr/bin/python3
"""End-to-end test of the program as a screen reader uses it: reads the running
program's accessible tree over AT-SPI (pyatspi), finds every field by its Italian
name, fills the form from the keyboard, and reads the computed code back from the
tree; then checks the code, reads the decoded values with their meaning, and reads a
message box as an alert. Runs inside tests/e2e/sessione-accessibile.sh.

    accessibilita.py <bin-folder>
"""

import os
import subprocess
import sys
import time

import pyatspi

TITOLO = "Calcolo Codice Fiscale"
CAMPI = ["Codice fiscale", "Cognome", "Nome", "Sesso", "Luogo di nascita",
         "Provincia", "Data di nascita"]


def fail(messaggio):
    print("FAIL: " + messaggio, file=sys.stderr)
    sys.exit(1)


def attendi(condizione, descrizione, secondi=10.0):
    fine = time.monotonic() + secondi
    while time.monotonic() < fine:
        try:
            valore = condizione()
        except Exception:  # an object that went away while the tree was read
            valore = None
        if valore:
            return valore
        time.sleep(0.1)
    fail(descrizione)


def finestra_del_programma():
    desktop = pyatspi.Registry.getDesktop(0)
    for applicazione in desktop:
        if applicazione is None:
            continue
        for finestra in applicazione:
            if finestra is not None and finestra.name == TITOLO:
                return finestra
    return None


def cerca(radice, nome, ruoli=None):
    """The first object of the tree with this name (and one of these roles)."""
    return pyatspi.findDescendant(
        radice,
        lambda o: o is not None and o.name == nome and (ruoli is None or o.getRole() in ruoli))


def avviso_aperto(applicazione):
    for finestra in applicazione:
        if finestra is not None and finestra.getRole() == pyatspi.ROLE_ALERT:
            return finestra
    return None


def testo(oggetto):
    return oggetto.queryText().getText(0, -1)


def ha_fuoco(oggetto):
    return oggetto.getState().contains(pyatspi.STATE_FOCUSED)


def xdotool(*argomenti):
    subprocess.run(["xdotool", *argomenti], check=True)
    time.sleep(0.3)


def scrivi(campo, caratteri):
    """Gives the field the focus through the accessible tree, then types."""
    campo.queryComponent().grabFocus()
    attendi(lambda: ha_fuoco(campo), "'%s' did not take the focus" % campo.name)
    xdotool("type", "--delay", "60", caratteri)


def main():
    programma = os.path.join(sys.argv[1], "brevando")
    # The registry of accessible programs is started by the first question put to
    # it; started after the program, it may miss the program's announcement.
    attendi(lambda: pyatspi.Registry.getDesktop(0).childCount >= 0, "no accessibility registry")
    app = subprocess.Popen([programma], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        finestra = attendi(finestra_del_programma, "no window '%s' in the accessible tree" % TITOLO)
        # The window takes the keyboard (there is no window manager to give it).
        identificativo = attendi(
            lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITOLO],
                                   capture_output=True, text=True).stdout.split(),
            "no X window '%s'" % TITOLO)[0]
        xdotool("windowfocus", "--sync", identificativo)

        ruoli_testo = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        campi = {}
        for nome in CAMPI:
            campi[nome] = attendi(lambda: cerca(finestra, nome, ruoli_testo),
                                  "no field named '%s'" % nome)
        print("fields found by name: " + ", ".join(CAMPI))

        scrivi(campi["Cognome"], "rossi")
        scrivi(campi["Nome"], "mario")
        scrivi(campi["Sesso"], "m")
        attendi(lambda: testo(campi["Cognome"]) == "ROSSI", "the surname reads '%s'"
                % testo(campi["Cognome"]), 3)

        # The place: the list opens under the field and reads its rows as place, province.
        scrivi(campi["Luogo di nascita"], "roma")
        elenco = attendi(lambda: cerca(finestra, "Elenco dei luoghi", (pyatspi.ROLE_TABLE,)),
                         "no place list in the tree")
        attendi(lambda: elenco.getState().contains(pyatspi.STATE_SHOWING), "the list did not open")
        prima = attendi(lambda: elenco.queryTable().getAccessibleAt(0, 0), "the list has no rows")
        if prima.name != "ROMA, RM":
            fail("the list's first row reads '%s', expected 'ROMA, RM'" % prima.name)
        xdotool("key", "--delay", "80", "Return")  # into the list
        xdotool("key", "--delay", "80", "Return")  # choose ROMA
        attendi(lambda: testo(campi["Provincia"]) == "RM", "the province reads '%s'"
                % testo(campi["Provincia"]), 3)
        print("place chosen: ROMA, RM")

        scrivi(campi["Data di nascita"], "010170")
        xdotool("key", "--delay", "80", "alt+c")

        codice = campi["Codice fiscale"]
        attendi(lambda: testo(codice) == "RSSMRA70A01H501S",
                "the code field reads '%s', expected RSSMRA70A01H501S" % testo(codice), 5)
        altro = cerca(finestra, "Altro Codice", (pyatspi.ROLE_PUSH_BUTTON,))
        if altro is None or not ha_fuoco(altro):
            fail("'Altro Codice' does not have the focus after the calculation")
        if altro.description != "Codice fiscale: RSSMRA70A01H501S":
            fail("'Altro Codice' describes '%s'" % altro.description)
        print("code read from the accessible tree: " + testo(codice))

        # Check mode: the decoded values read with their meaning.
        xdotool("key", "--delay", "80", "alt+f", "n")
        attendi(lambda: finestra.name == "Controllo Codice Fiscale", "check mode did not start")
        attendi(lambda: ha_fuoco(codice), "the code field has no focus in check mode")
        xdotool("type", "--delay", "60", "RSSMRA70A01H501S")
        xdotool("key", "--delay", "80", "alt+c")
        for letto in ("Data di nascita: 01/01/1970", "Luogo di nascita: ROMA", "Cognome: RSS"):
            attendi(lambda: cerca(finestra, letto), "no label reads '%s'" % letto, 5)
        print("decoded values read with their meaning")

        # A wrong check character: the message box is an alert with its title and text.
        xdotool("key", "--delay", "80", "alt+a")
        xdotool("type", "--delay", "60", "RSSMRA70A01H501T")
        xdotool("key", "--delay", "80", "alt+c")
        avviso = attendi(lambda: avviso_aperto(finestra.getApplication()),
                         "no alert for a wrong check character", 5)
        if avviso.name != "Controllo Codice Fiscale":
            fail("the alert is named '%s'" % avviso.name)
        righe = pyatspi.findAllDescendants(
            avviso, lambda o: o is not None and "carattere di controllo" in o.name)
        if not righe:
            fail("the alert does not read its text")
        print("alert read: %s / %s" % (avviso.name, righe[0].name.replace("\n", " ")))
        xdotool("key", "--delay", "80", "Return")
        attendi(lambda: avviso_aperto(finestra.getApplication()) is None,
                "Enter did not close the alert", 5)
        if app.poll() is not None:
            fail("the program ended unexpectedly")
        print("accessibility end-to-end test passed")
    finally:
        app.terminate()
        app.wait(timeout=10)


if __name__ == "__main__":
    main()
