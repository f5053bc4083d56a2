// Start-up of the game menu. It sets no application title: the program file's name stands.
#include "platform/application.h"
#include "launcher/unit1.h"

int main(int argc, char* argv[])
{
    return platform::runApplication<launcher::TForm1>(argc, argv, "");
}
