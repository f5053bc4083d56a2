// Start-up of the sliding puzzle.
#include "platform/application.h"
#include "platform/random.h"
#include "puzzle/texts.h"
#include "puzzle/unit15.h"

int main(int argc, char* argv[])
{
    platform::Random random;
    // The generator is made here, before the application runs, and is passed on with the form type
    // and title.
    return platform::runApplication<puzzle::TMainForm>(argc, argv, puzzle::texts::ApplicationTitle,
                                                       random);
}
