# The delivered masks of the bank program, drawn as UTF-8 text, one screen
# row per line.
finovar_delivered(mask Bankmenu.msk masks/Bankmenu.msk.txt)
finovar_delivered(mask Benutzer.msk masks/Benutzer.msk.txt)
finovar_delivered(mask konto.msk masks/konto.msk.txt)
finovar_delivered(mask EINGABE.msk masks/EINGABE.msk.txt)
finovar_delivered(mask neingabe.msk masks/neingabe.msk.txt)
finovar_delivered(mask lastkto.cp2 masks/lastkto.cp2.txt)
finovar_delivered(mask kuerz.msk masks/kuerz.msk.txt)
finovar_delivered(mask scheck.msk masks/scheck.msk.txt)
# The guarantee register's masks: only the first 43 (menu) and 65 (form)
# characters of each row are shown, from columns 18 and 8.
finovar_delivered(mask bgmaske.CP2 masks/bgmaske.CP2.txt)
finovar_delivered(mask burgsch.CP2 masks/burgsch.CP2.txt)

# The launcher's title pictures: text, one attribute letter a cell, legend.
finovar_delivered(picture BANKBild. pictures/BANKBild.txt)
finovar_delivered(picture Adrbild. pictures/Adrbild.txt)
# The address manager's masks.
finovar_delivered(mask dormix.msk masks/dormix.msk.txt)
finovar_delivered(mask adresse.msk masks/adresse.msk.txt)
finovar_delivered(mask termin.msk masks/termin.msk.txt)
finovar_delivered(mask zeitraum.msk masks/zeitraum.msk.txt)
finovar_delivered(mask etikett.msk masks/etikett.msk.txt)
finovar_delivered(mask einlesen.msk masks/einlesen.msk.txt)
