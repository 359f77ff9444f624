#pragma once
// Registers the output windows and the field information for the main window's commands:
// "A_Textausgabe", "A_Zwischenliste", "schlaginfosanzeigen", "schlaginfosdrucken".
void ausgabeoeffnerregistrieren();
