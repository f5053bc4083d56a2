// The browser's bare window: the least a program of this emscripten with Asyncify does to show
// a form, the yardstick of the programs' pages as the bare Qt and Win32 windows are on the
// desktop. One element, a 200 × 100 box with a caption strip that holds one word in a system font;
// then one wait through Asyncify, as a message loop's first wait for an event.
#include <emscripten.h>

int main()
{
    EM_ASM({
        var form = document.createElement('div');
        form.setAttribute('role', 'dialog');
        form.setAttribute('aria-label', 'Floor');
        form.style.cssText = 'position: absolute; left: 8px; top: 8px; width: 200px; height: 100px; '
            + 'background: #d4d0c8; font: 11px sans-serif';
        var caption = document.createElement('div');
        caption.style.cssText = 'height: 18px; background: #0a246a; color: #fff';
        caption.textContent = 'Floor';
        form.appendChild(caption);
        document.body.appendChild(form);
    });
    emscripten_sleep(0);
}
