#!/usr/bin/env python3
"""check_tools.py BIN DIR: runs finovar-export, finovar-sepa and finovar-girocode
over every transfer and debit file in DIR and checks that the SEPA and payment
code amounts are the export's, converted to euro for DM (records before 2002)."""
import csv, io, os, re, subprocess, sys, zlib
from decimal import Decimal, ROUND_HALF_UP

bin_dir, data = sys.argv[1], sys.argv[2]
env = dict(os.environ, FINOVAR_GLAEUBIGER_ID="DE98ZZZ09999999999")
faults = 0

def run(*args):
    return subprocess.run([os.path.join(bin_dir, args[0]), *args[1:]], cwd=data, env=env,
                          capture_output=True)

def euro(dm_cents):
    return int((Decimal(dm_cents) / Decimal("1.95583")).quantize(Decimal(1), rounding=ROUND_HALF_UP))

def cents(text):
    return int(text.replace(".", "").replace(",", "")) if text else None

def fault(msg):
    global faults
    faults += 1
    if faults < 40:
        print(msg)

for name in sorted(os.listdir(data)):
    if not re.fullmatch(r"N?(UEBER|LAST)\.\d\d", name):
        continue
    exp = run("finovar-export", name)
    rows = list(csv.DictReader(io.StringIO(exp.stdout.decode("utf-8"))))
    amounts = {i + 1: cents(r["Amount"]) for i, r in enumerate(rows)}
    torn = re.findall(rb"Satz (\d+): unvollst", exp.stderr)
    sepa = run("finovar-sepa", name, "-o", "check.xml", "--mandatsdatum", "01.01.1989")
    xml_path = os.path.join(data, "check.xml")
    xml = open(xml_path, encoding="utf-8").read() if os.path.exists(xml_path) else ""
    sent = {int(n): cents(a) for n, a in re.findall(
        r"<EndToEndId>[^<]*-(\d+)</EndToEndId>\s*</PmtId>\s*<(?:Amt>\s*<)?InstdAmt Ccy=\"EUR\">([0-9.]+)<", xml)}
    year = int(name[-2:]) + 1900
    for n, a in sent.items():
        want = euro(amounts[n]) if year < 2002 else amounts[n]
        if a != want:
            fault(f"{name} Satz {n}: SEPA {a} Cent, Export {amounts[n]} DM-Cent, erwartet {want}")
    for n, a in amounts.items():
        if n not in sent and a and a > 0 and "LAST" not in name:
            fault(f"{name} Satz {n}: {a} Cent fehlt in der SEPA-Datei")
    if "UEBER" in name:
        run("finovar-girocode", name, "--saetze", "1-60", "-o", "check.pdf")
        pdf = open(os.path.join(data, "check.pdf"), "rb").read()
        for s in re.findall(rb"stream\r?\n(.*?)endstream", pdf, re.S):
            try:
                t = zlib.decompress(s).decode("latin-1")
            except zlib.error:
                continue
            m = re.search(r"Satz (\d+) aus", t)
            b = re.search(r"\(([0-9.,]+) EUR(?: \\\(gespeichert ([0-9.,]+) DM)?", t)
            if m and b:
                n = int(m.group(1))
                if cents(b.group(1)) != euro(amounts[n]) or cents(b.group(2)) != amounts[n]:
                    fault(f"{name} Satz {n}: Code {b.group(1)} EUR / {b.group(2)} DM, Export {amounts[n]}")
    print(f"{name}: {len(rows)} exportiert, {len(sent)} in SEPA, unvollständig: {torn}")
print("Abweichungen:", faults)
sys.exit(1 if faults else 0)
