#pragma once
// A limit on what may be typed into a box, leaving text the program puts there alone: number
// boxes show more decimals than may be typed (a DB-Faktor box takes 4 characters but shows
// "1,0000"), which QLineEdit's own maximum length would cut.
class QLineEdit;

void tippgrenzesetzen(QLineEdit* box, int zeichen);
