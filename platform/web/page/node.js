// Lets a program of the build run under Node.js, as build steps and tests of the rules do:
// the WebAssembly read from the file beside it, the build machine's files seen from the
// current directory. In a page it does nothing.
if (typeof process == 'object' && process.versions && process.versions.node) {
    Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
    Module['preRun'] = (Module['preRun'] || []).concat(function () {
        FS.mkdir('/host');
        FS.mount(NODEFS, {root: '/'}, '/host');
        FS.chdir('/host' + process.cwd());
    });
}
