// Build tool, run at install under Node.js: lays the site's own files into the installed game
// folder. A file's name may hold any character, so each goes through an encoder: JSON for the
// lists, URL-encoding for an address.
// Usage: node write-site.mjs ROOT PAGE_TEMPLATE MANIFEST_TEMPLATE WORKER_TEMPLATE COLLECTION_NAME
//        PROGRAM.js...
// Beside each program's installed script, its WebAssembly (from beside the built script) and its
// page; in each folder, files.json, the names of the plain files a program started there reads;
// at the root, the manifest and the service worker.
import {createHash} from 'node:crypto';
import {copyFileSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';

const [root, pageTemplate, manifestTemplate, workerTemplate, collectionName, ...programs] =
    process.argv.slice(2);

// Every file and folder under `folder`, as paths relative to it with '/' between names, sorted.
const under = (folder, prefix = '') => readdirSync(folder, {withFileTypes: true}).flatMap(entry => {
    const path = prefix + entry.name;
    return entry.isDirectory() ? [{path, folder: true}, ...under(join(folder, entry.name), path + '/')]
                               : [{path, folder: false}];
}).sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
const filesUnder = folder => under(folder).filter(entry => !entry.folder).map(entry => entry.path);
const nameOf = path => path.slice(path.lastIndexOf('/') + 1);
const folderOf = path => path.slice(0, path.lastIndexOf('/') + 1);
// A path of the site as an address relative to its folder: each name encoded, so that none
// reads as a query, a fragment, an escape or a scheme.
const addressOf = path => path.split('/').map(encodeURIComponent).join('/');
const sha256 = (data, encoding) => createHash('sha256').update(data).digest(encoding);

// The template with each @NAME@ replaced by its value, each value already encoded for where
// the template puts it; a page's program name and root are the build's own (a target's name, a
// run of ../), which need no encoding.
const filled = (template, values) => readFileSync(template, 'utf8').replace(/@([A-Z_]+)@/g, (_, name) => {
    if (!(name in values))
        throw new Error(`${template}: nothing for @${name}@`);
    return values[name];
});
const write = (path, text) => {
    writeFileSync(join(root, path), text);
    console.log(`-- Installing: ${join(root, path)}`);
};

// The pages. The policy of a page allows its inline scripts by their digests, as it allows no
// other inline script.
const installed = filesUnder(root);
for (const built of programs) {
    const program = basename(built, '.js');
    for (const script of installed.filter(path => nameOf(path) === program + '.js')) {
        const folder = folderOf(script);
        copyFileSync(built.replace(/\.js$/, '.wasm'), join(root, folder + program + '.wasm'));
        const page = filled(pageTemplate, {PROGRAM_NAME: program, ROOT: '../'.repeat(folder.split('/').length - 1),
                                           INLINE_SCRIPTS: '@INLINE_SCRIPTS@'});
        const digests = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)]
            .map(([, text]) => `'sha256-${sha256(text, 'base64')}'`);
        write(folder + program + '.html', page.replace('@INLINE_SCRIPTS@', digests.join(' ')));
    }
}

// What a program started in a folder finds in its current directory: the folder's plain files,
// not the site's own.
const siteFile = /\.(html|js|wasm|json|css|woff2|svg|png|webmanifest)$/;
for (const folder of ['', ...under(root).filter(entry => entry.folder).map(entry => entry.path + '/')]) {
    const names = readdirSync(join(root, folder), {withFileTypes: true})
        .filter(entry => !entry.isDirectory() && !siteFile.test(entry.name)).map(entry => entry.name).sort();
    write(folder + 'files.json', JSON.stringify(names) + '\n');
}

// The manifest starts the one page at the root, the menu's, as the collection's desktop entry
// starts the menu.
const startPages = readdirSync(root).filter(name => name.endsWith('.html'));
if (startPages.length !== 1)
    throw new Error(`One page at the site's root starts it; there are: ${startPages.join(', ')}`);
write('manifest.webmanifest', filled(manifestTemplate, {COLLECTION_NAME: JSON.stringify(collectionName),
                                                        START_PAGE: JSON.stringify(addressOf(startPages[0]))}));

// The service worker keeps every other file of the site, in a cache named by their contents.
const site = filesUnder(root).filter(path => path !== 'service-worker.js');
const sums = site.map(path => `${path} ${sha256(readFileSync(join(root, path)), 'hex')}\n`).join('');
write('service-worker.js', filled(workerTemplate, {SITE_VERSION: JSON.stringify(sha256(sums, 'hex').slice(0, 16)),
                                                   SITE_FILES: JSON.stringify(site.map(addressOf), null, 4)}));
