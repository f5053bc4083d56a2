// Start-up of the number-guessing game.
#include "platform/application.h"
#include "platform/random.h"
#include "guess/texts.h"
#include "guess/unit1.h"

int main(int argc, char* argv[])
{
    // The generator lives on main's stack for the whole run and is handed to runApplication
    // together with the form type and the title.
    platform::Random random;
    return platform::runApplication<guess::TForm1>(argc, argv, guess::texts::ApplicationTitle,
                                                   random);
}
