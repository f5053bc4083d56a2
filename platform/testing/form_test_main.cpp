// The main program of the form tests: the back end's application object, then the tests.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "platform/application.h"
#include "platform/testing/driver.h"

#include <cstdlib>

namespace {
platform::Application* theApplication = nullptr;
}

platform::Application& platform::testing::testApplication()
{
    return *theApplication;
}

int main(int argc, char* argv[])
{
    int result = 0;
    {
        // Gone before the end, as at a return from main: the toolkit frees what it holds.
        platform::Application application(argc, argv);
        theApplication = &application;
        doctest::Context context(argc, argv);
        result = context.run();
    }
    // Ended by exit, not by a return: a program that waited inside main, as one in a page
    // does, has returned from it already when it resumes.
    std::exit(result);
}
