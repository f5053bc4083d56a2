// A static server on 127.0.0.1: each file with the type a browser needs of it (WebAssembly
// compiled as it streams in, the manifest read as one). The browser tests serve through it.
// Usage: node serve.mjs FOLDER PAGE [PORT]: serves FOLDER and prints PAGE's address.
import {readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

export const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                      '.wasm': 'application/wasm', '.css': 'text/css', '.json': 'application/json',
                      '.jpg': 'image/jpeg', '.png': 'image/png', '.woff2': 'font/woff2',
                      '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json'};

// The type a browser needs of a file, by its name.
export const typeOf = file => types[extname(file)] || 'application/octet-stream';

// Answers each request by what `answerOf(path)` gives for its path: a file's path, a page made
// on the spot as {type, body} (and `encoding`, the body's Content-Encoding, when compressed), or
// nothing for 404. Resolves to the server, its address and `close()`, which ends the server and
// every connection to it. By default every answer is asked again of the server, so that the browser's own cache keeps no old build (the service worker's,
// once active, answers first until a new build's replaces it); `cacheControl` says otherwise, as
// a static host's may.
export const serve = (answerOf, port = 0, {cacheControl = 'no-cache'} = {}) => new Promise((resolved, rejected) => {
    const server = createServer((request, response) => {
        try {
            const answer = answerOf(normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
            if (!answer || (typeof answer == 'string' && !statSync(answer).isFile()))
                throw new Error('not a file');
            const {type, body, encoding} = typeof answer == 'string'
                ? {type: typeOf(answer), body: readFileSync(answer)}
                : answer;
            response.writeHead(200, {'Content-Type': type, 'Cache-Control': cacheControl,
                                     ...(encoding ? {'Content-Encoding': encoding} : {})});
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    server.on('error', rejected);
    server.listen(port, '127.0.0.1',
                  () => resolved({server, address: `http://127.0.0.1:${server.address().port}/`,
                                  close: () => new Promise(closed => {
                                      server.close(() => closed());
                                      server.closeAllConnections();
                                  })}));
});

// The file under `folder` at a request's path, or nothing.
export const inFolder = folder => {
    const root = resolve(folder);
    return path => {
        const file = join(root, path);
        return file.startsWith(root) ? file : '';
    };
};

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [folder, page, port = '8000'] = process.argv.slice(2);
    if (!folder || !page) {
        console.error('usage: node serve.mjs FOLDER PAGE [PORT]');
        process.exit(2);
    }
    const {address} = await serve(inFolder(folder), Number(port)).catch(error => {
        console.error(`serve.mjs: ${error.message}`);
        process.exit(1);
    });
    console.log(`Serving ${folder} at ${address}${encodeURI(page)} (Ctrl+C stops it)`);
}
