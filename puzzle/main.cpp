// Start-up of the sliding puzzle.
#include "application.h"
#include "random.h"
#include "texts.h"
#include "unit15.h"

int main(int argc, char* argv[])
{
    platform::Random random;
    return platform::runApplication<puzzle::TMainForm>(argc, argv, puzzle::texts::ApplicationTitle,
                                                       random);
}
