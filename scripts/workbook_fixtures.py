"""Writes the workbook fixtures of the tests with LibreOffice itself, through its UNO bridge.

Run by scripts/make-workbook-fixtures.sh, which starts LibreOffice headless and passes the port
and the output folder. The people are made up but well formed: every PIS and CPF has its check
digits. Beside the workbooks go the lists the import must make of each sheet (Windows-1252, CR LF),
written here from the same people by the list's own rules, not by the program.
"""

import sys
import time

import uno
from com.sun.star.beans import PropertyValue

FIRST = ["José", "Maria", "João", "Ana", "Antônio", "Conceição", "Luís", "Márcia", "Sérgio",
         "Fábio", "Cláudia", "Inês", "Lúcia", "Rogério", "Vânia", "Francisco", "Gisele",
         "Caetano", "Irene", "Otávio", "Débora", "Raimundo", "Célia", "Paulo", "Zuleica"]
MIDDLE = ["", "Aparecida", "Carlos", "de Fátima", "Eduardo", "Helena", "Henrique", "Luíza"]
LAST = ["da Silva", "Araújo", "Gonçalves", "da Conceição", "Ribeiro", "Magalhães", "Assunção",
        "Simões", "Brandão", "Pereira", "Lima", "Sá", "Damião", "Guimarães", "Estêvão",
        "Nóbrega", "Falcão", "Loureiro"]
ROLES = ["Auxiliar de Produção", "Operador de Máquinas", "Técnico de Segurança",
         "Assistente Administrativo", "Motorista", "Almoxarife", "Encarregado de Expedição"]

HEADERS = ["Nome do Funcionário", "CPF", "PIS/PASEP", "Matrícula", "Admissão", "Cargo"]
PASSWORD = "senha"
# The first day of 2015 as LibreOffice and Excel count days (from 30/12/1899).
FIRST_ADMISSION = 42005


def pis_digit(base):
    weights = [3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
    rest = sum(int(d) * w for d, w in zip(base, weights)) % 11
    return "0" if rest < 2 else str(11 - rest)


def cpf_digits(base):
    digits = base
    for first in (10, 11):
        total = sum(int(d) * (first - i) for i, d in enumerate(digits))
        digit = total * 10 % 11
        digits += "0" if digit == 10 else str(digit)
    return digits


def person(index, sheet):
    """The row of person `index` of a sheet: what the sheet shows and what the list must hold."""
    first = FIRST[index % len(FIRST)]
    middle = MIDDLE[(index // len(FIRST)) % len(MIDDLE)]
    last = LAST[(index * 7) % len(LAST)]
    name = " ".join(part for part in (first, middle, last) if part)
    seed = 1000 * sheet + index
    cpf = cpf_digits(f"{(seed * 104729 + 123456789) % 1000000000:09d}")
    # One PIS in fifty has no PIS at all (the CPF stands in for it, form 8); the row after it has
    # a PIS beginning with 0, kept as a number, so the zero is lost as a sheet loses it.
    if index % 50 == 3:
        pis = ""
    elif index % 50 == 4:
        pis = "0" + f"{(seed * 7919) % 1000000000:09d}"
        pis += pis_digit(pis)
    else:
        base = f"{1200000000 + seed * 7919:010d}"
        pis = base + pis_digit(base)
    matricula = 1001 + index if sheet == 0 else 5001 + index
    return {
        "name": name,
        "cpf": cpf,
        "pis": pis,
        "matricula": matricula,
        "admission": FIRST_ADMISSION + (index * 37) % 3000,
        "role": ROLES[index % len(ROLES)],
        "pis_as_number": index % 50 == 4 or index % 3 == 0,
    }


def record_line(row):
    # Without a PIS, form 8 of the CPF: 8, the CPF's first ten digits and a PIS check digit.
    ten = row["cpf"][:10]
    pis = row["pis"].rjust(12, "0") if row["pis"] else "8" + ten + pis_digit(ten)
    return f"1+1+I[{pis}[{row['name'].upper()}[0[1[{row['matricula']}"


SHEETS = [("Ativos", 300), ("Desligados", 24)]


def formatted_pis(pis):
    return f"{pis[:3]}.{pis[3:8]}.{pis[8:10]}-{pis[10]}"


def formatted_cpf(cpf):
    return f"{cpf[:3]}.{cpf[3:6]}.{cpf[6:9]}-{cpf[9:]}"


def prop(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


def connect(port):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(120):
        try:
            return resolver.resolve(
                f"uno:socket,host=127.0.0.1,port={port};urp;StarOffice.ComponentContext")
        except Exception:  # LibreOffice is still starting
            time.sleep(0.5)
    raise SystemExit("LibreOffice did not answer")


def fill(document):
    sheets = document.Sheets
    while sheets.Count < len(SHEETS):
        sheets.insertNewByName(f"x{sheets.Count}", sheets.Count)
    formats = document.NumberFormats
    locale = uno.createUnoStruct("com.sun.star.lang.Locale")
    locale.Language, locale.Country = "pt", "BR"
    date_format = formats.queryKey("DD/MM/YYYY", locale, False)
    if date_format == -1:
        date_format = formats.addNew("DD/MM/YYYY", locale)
    for number, (title, count) in enumerate(SHEETS):
        sheet = sheets.getByIndex(number)
        sheet.Name = title
        for column, header in enumerate(HEADERS):
            sheet.getCellByPosition(column, 0).setString(header)
        for index in range(count):
            row = person(index, number)
            line = index + 1
            sheet.getCellByPosition(0, line).setString(row["name"])
            sheet.getCellByPosition(1, line).setString(formatted_cpf(row["cpf"]))
            pis_cell = sheet.getCellByPosition(2, line)
            if row["pis"] and row["pis_as_number"]:
                pis_cell.setValue(float(int(row["pis"])))
            elif row["pis"]:
                pis_cell.setString(formatted_pis(row["pis"]))
            sheet.getCellByPosition(3, line).setValue(float(row["matricula"]))
            admission = sheet.getCellByPosition(4, line)
            admission.setValue(float(row["admission"]))
            admission.NumberFormat = date_format
            sheet.getCellByPosition(5, line).setString(row["role"])


def write_lists(folder):
    for number, (title, count) in enumerate(SHEETS):
        lines = [record_line(person(index, number)) for index in range(count)]
        with open(f"{folder}/{title.lower()}.txt", "wb") as out:
            out.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


def main():
    port, folder = sys.argv[1], sys.argv[2]
    write_lists(folder)
    context = connect(port)
    desktop = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.frame.Desktop", context)
    document = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                            (prop("Hidden", True),))
    fill(document)
    outputs = [
        ("funcionarios.xlsx", "Calc Office Open XML", None),
        ("funcionarios.ods", "calc8", None),
        ("senha.xlsx", "Calc Office Open XML", PASSWORD),
        ("senha.ods", "calc8", PASSWORD),
        ("antiga.xls", "MS Excel 97", None),
        ("antiga-senha.xls", "MS Excel 97", PASSWORD),
    ]
    for name, filter_name, password in outputs:
        arguments = [prop("FilterName", filter_name), prop("Overwrite", True)]
        if password and filter_name.startswith("Calc Office Open XML"):
            # Office's own encryption: a compound file holding EncryptionInfo and
            # EncryptedPackage. This LibreOffice writes the Standard kind, not the Agile one.
            key = uno.createUnoStruct("com.sun.star.beans.NamedValue")
            key.Name, key.Value = "OOXPassword", password
            kind = uno.createUnoStruct("com.sun.star.beans.NamedValue")
            kind.Name, kind.Value = "CryptoType", "Standard"
            arguments.append(
                prop("EncryptionData", uno.Any("[]com.sun.star.beans.NamedValue", (key, kind))))
        elif password:
            arguments.append(prop("Password", password))
        uno.invoke(document, "storeToURL",
                   (uno.systemPathToFileUrl(f"{folder}/{name}"),
                    uno.Any("[]com.sun.star.beans.PropertyValue", tuple(arguments))))
    document.close(True)
    try:
        desktop.terminate()
    except Exception:  # the bridge goes as LibreOffice ends
        pass


if __name__ == "__main__":
    main()
