// The quit question: its card "quit_bg" (shown centred), its Yes and No
// buttons (at 257, 300 and 400, 300 of the screen) and its sound "zoz150".
#include "Art.h"
#include "DataSet.h"
#include "Media.h"
#include "Topics.h"

void writeExitConfirmData(DataSet& data)
{
    // 440 x 260 centred on (400, 300): 180..620 x 170..430. The card fills
    // its upper 200 rows, down to y 370, so that the buttons (y 300..344)
    // close it with a margin below them; the rest of the picture is clear.
    Canvas board = paperCard(440, 200, "Leave the game?");
    board.wrappedText("Your cases and players are kept for the next time.", Face::Serif, 17, 220, 76, 360,
        rgba(80, 50, 25));
    board.nameTag("quit_bg");
    Canvas card(440, 260);
    card.paste(board, 0, 0);
    data.addPicture("common.dat", "quit_bg", card);

    addButton(data, "common.dat", "quit_btn_yes", "Yes", 130, 44, rgba(60, 110, 60));
    addButton(data, "common.dat", "quit_btn_no", "No", 130, 44, rgba(130, 50, 40));

    // A soft falling two-note chime.
    data.add("audio.dat", "zoz150.ogg", toneOgg({ { 784.0, 0.0, 0.35 }, { 587.3, 0.12, 0.5 } }, 0.45));
}
