#pragma once
// The main window's output commands and their dialogs: registers the output windows, the field
// information and the list of fields in a waiting period: "A_Textausgabe", "A_Zwischenliste",
// "schlaginfosanzeigen", "schlaginfosdrucken", "b_schlaege_in_wartezeit". The routines they
// call compute and write; the messages are shown here.
void ausgabeoeffnerregistrieren();
