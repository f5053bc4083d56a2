// The game folder as a site, in Chromium: the manifest read without errors, its icons the
// collection's, the menu installable, the pages' policy refusing what another host would give;
// a new build's worker replacing the first one's cache, past the browser's own; another build on
// the same host keeping a cache of its own; a lost cache kept again. Then, the server gone, the
// menu's page and each game's start from what the worker kept, show their forms, and take as the
// current directory the folder given them when it is one of the site's, every file in it read
// whatever its name.
// Run by chromium-run.mjs on the host's folder and the site's menu, a/launcher.html: --check
// site.mjs. The host holds the site at a/ and another build of it at b/ (install-sites.cmake).
import {evaluate as evaluateIn} from '../testing/chromium.mjs';

const evaluate = (session, expression) => evaluateIn(session, expression, expression.split('\n')[0]);

// Before each page's own scripts: what its policy refuses, as the directive that refuses it.
const refusalsWatched = `window.siteTestRefused = [];
addEventListener('securitypolicyviolation', event => siteTestRefused.push(event.effectiveDirective));`;

// The page's first form once it shows, or a box that comes first: the form's title and text,
// how many boxes show, whether its picture, if it has one, is painted; the program's current
// directory and the files the page read into it; what the page's policy refused.
const shownForm = `new Promise(resolve => {
    const look = () => {
        const forms = [...document.querySelectorAll('.web-form:not(.web-box)')];
        const form = forms.find(found => found.offsetWidth);
        const boxes = document.querySelectorAll('.web-modal').length;
        if (!form && !boxes)
            return setTimeout(look, 50);
        const picture = form?.querySelector('canvas.web-image');
        const opaque = picture && picture.getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255;
        Module.directoryFiles.then(files => resolve({
            title: form?.querySelector('.web-title').textContent ?? null, text: form?.innerText ?? '',
            boxes, painted: picture ? opaque : null,
            directory: Module.directory, files: files.filter(Boolean).map(([name]) => name),
            refused: siteTestRefused}));
    };
    look();
})`;

// Each icon of the manifest as the page draws it at its size (an SVG's at the largest raster
// one's): its natural size, and how far its pixels are from the SVG's, channel by channel.
const drawnIcons = manifest => `(async () => {
    const icons = ${JSON.stringify(manifest.icons)};
    const side = Math.max(...icons.map(icon => parseInt(icon.sizes) || 0));
    const drawn = async icon => {
        const image = new Image();
        image.src = new URL(icon.src, ${JSON.stringify(manifest.url)});
        await image.decode();
        const size = parseInt(icon.sizes) || side;
        const canvas = new OffscreenCanvas(size, size);
        const context = canvas.getContext('2d');
        context.imageSmoothingEnabled = false;
        context.drawImage(image, 0, 0, size, size);
        return {width: image.naturalWidth, height: image.naturalHeight,
                pixels: context.getImageData(0, 0, size, size).data};
    };
    const scalable = icons.find(icon => icon.sizes === 'any');
    const vector = await drawn(scalable);
    const results = [];
    for (const icon of icons) {
        const {width, height, pixels} = icon === scalable ? vector : await drawn(icon);
        const size = parseInt(icon.sizes) || side;
        let difference = 0;
        for (let i = 0; i < pixels.length; ++i) {
            const x = (i >> 2) % size, y = Math.floor((i >> 2) / size);
            const at = (Math.floor(y * side / size) * side + Math.floor(x * side / size)) * 4 + (i & 3);
            difference = Math.max(difference, Math.abs(pixels[i] - vector.pixels[at]));
        }
        results.push({src: icon.src, sizes: icon.sizes, width, height, difference});
    }
    return results;
})()`;

// The worker of the page's site once it is active, or what stopped it: its registration asked
// for again, as the page asked for it, rejects as the page's did.
const workerActive = `navigator.serviceWorker.register('service-worker.js').then(registration => {
    const worker = registration.installing ?? registration.waiting ?? registration.active;
    return new Promise(resolve => {
        const settled = () => ['activated', 'redundant'].includes(worker.state) && resolve(worker.state);
        worker.addEventListener('statechange', settled);
        settled();
    });
}, error => error.message)`;

// Whether `probe`, an async function's body in the page, gives true within 20 s, asked every
// 50 ms: true, or what it last gave.
const awaited = probe => `(async () => {
    const end = Date.now() + 20000;
    for (;;) {
        const value = await (async () => { ${probe} })();
        if (value === true || Date.now() > end)
            return value;
        await new Promise(resolve => setTimeout(resolve, 50));
    }
})()`;

export default async ({session, address, closeServer, instead}) => {
    const site = address + 'a/';
    const otherBuild = address + 'b/';
    await session('Page.addScriptToEvaluateOnNewDocument', {source: refusalsWatched});
    // Page.navigate answers once the new page has committed: what is evaluated then runs in it.
    const open = async page => {
        const {errorText} = await session('Page.navigate', {url: address + page});
        if (errorText)
            throw new Error(`${page}: ${errorText}`);
        return evaluate(session, shownForm);
    };
    let failures = 0;
    const expect = (what, seen, wanted) => {
        const same = JSON.stringify(seen) === JSON.stringify(wanted);
        console.log(`${same ? 'ok' : 'FAILED'}: ${what}: ${JSON.stringify(seen)}` +
                    (same ? '' : ` (wanted ${JSON.stringify(wanted)})`));
        failures += same ? 0 : 1;
    };
    // The site's folder holds files of names no list or address may take as they are.
    const siteFiles = ['a"b\'c#d%;e.txt', 'back\\slash.txt', 'Числа.jpg'];
    const dataFiles = ['Числа.jpg'];

    // Loaded again, now that what the policy refuses is watched from the start.
    const menu = await open('a/launcher.html');
    expect('the menu online', {boxes: menu.boxes, files: menu.files, refused: menu.refused},
           {boxes: 0, files: siteFiles, refused: []});
    // Nothing of another host: not fetched, not shown as an image, not run.
    const strange = 'http://other-host.invalid/';
    const refused = await evaluate(session, `(async () => {
        const loaded = element => new Promise(resolve => {
            element.onload = element.onerror = resolve;
            element.src = ${JSON.stringify(strange)} + (element.tagName === 'IMG' ? 'Числа.jpg' : 'launcher.js');
            document.head.append(element);
        });
        await fetch(${JSON.stringify(strange + 'files.json')}).catch(() => {});
        await loaded(new Image());
        await loaded(document.createElement('script'));
        await ${awaited('return siteTestRefused.length >= 3;')};
        return siteTestRefused.slice().sort();
    })()`);
    expect('what the policy refuses of another host', refused, ['connect-src', 'img-src', 'script-src-elem']);
    console.log('installability errors before the worker is active: ' +
                JSON.stringify((await session('Page.getInstallabilityErrors')).installabilityErrors));
    const {url, errors, data} = await session('Page.getAppManifest');
    expect('the manifest', {url, errors, read: data.length > 0},
           {url: site + 'manifest.webmanifest', errors: [], read: true});
    const manifest = JSON.parse(data);
    expect('what it tells', [manifest.name, manifest.lang, manifest.display, manifest.start_url],
           ['Игры', 'ru', 'standalone', 'launcher.html']);
    const icons = await evaluate(session, drawnIcons({...manifest, url}));
    // The SVG's natural size is the icon's 32 pixels.
    expect('its icons, drawn', icons, manifest.icons.map(({src, sizes}) => {
        const size = parseInt(sizes) || 32;
        return {src, sizes, width: size, height: size, difference: 0};
    }));
    expect('the service worker', await evaluate(session, workerActive), 'activated');
    const {installabilityErrors} = await session('Page.getInstallabilityErrors');
    expect('installability errors', installabilityErrors, []);

    // A new build: another style, and the worker's cache named anew, as the install writes them;
    // the browser's own cache, as the server allows it, still holds the old style. The browser
    // takes the new worker, which keeps the new files and drops the old cache.
    const served = async path => (await fetch(address + path)).text();
    const worker = await served('a/service-worker.js');
    const [version] = worker.match(/"[0-9a-f]{16}"/);
    const mark = '/* the next build */\n';
    instead.set('/a/page.css', {type: 'text/css', body: (await served('a/page.css')) + mark});
    instead.set('/a/service-worker.js',
                {type: 'text/javascript', body: worker.replace(version, version.replace(/"$/, '-next"'))});
    const renewed = await evaluate(session, `navigator.serviceWorker.getRegistration()
        .then(async registration => {
        await registration.update();
        const next = registration.installing ?? registration.active;
        await new Promise(resolve => next.state === 'activated' ? resolve()
            : next.addEventListener('statechange', () => next.state === 'activated' && resolve()));
        const style = await (await caches.match('page.css')).text();
        const names = await caches.keys();
        const files = await (await caches.open(names[0])).keys();
        return {caches: names.length, renewed: names[0].endsWith('-next'), style: style.endsWith(${JSON.stringify(mark)}),
                name: names[0], files: files.length};
    })`);
    const {name: siteCache, files: keptFiles} = renewed;
    expect('a new build', {caches: renewed.caches, renewed: renewed.renewed, style: renewed.style},
           {caches: 1, renewed: true, style: true});

    // Another build of the site on the same host keeps its own cache beside this site's.
    const other = await open('b/launcher.html');
    expect('the other build online', {boxes: other.boxes, directory: other.directory},
           {boxes: 0, directory: otherBuild});
    expect('its service worker', await evaluate(session, workerActive), 'activated');
    expect('the caches of both', await evaluate(session, `caches.has(${JSON.stringify(siteCache)})
        .then(async kept => ({site: kept, all: (await caches.keys()).length}))`), {site: true, all: 2});

    // A cache lost is kept again, whole, at the next visit while the network answers.
    await evaluate(session, `caches.delete(${JSON.stringify(siteCache)})`);
    await open('a/launcher.html');
    expect('a lost cache, at the next visit', await evaluate(session, awaited(`
        if (!await caches.has(${JSON.stringify(siteCache)}))
            return 0;
        const files = (await (await caches.open(${JSON.stringify(siteCache)})).keys()).length;
        return files === ${keptFiles} || files;`)), true);

    // No network: the server and every connection to it closed, as a fetch past the worker finds.
    await closeServer();
    const unreachable = await evaluate(session, `fetch(${JSON.stringify(site + 'not-kept')})
        .then(response => 'answered ' + response.status, () => 'no network')`);
    expect('past the worker', unreachable, 'no network');

    // The menu looks for a game's page before it opens it, as the desktop's shell for a file.
    const looked = await evaluate(session, `Promise.all(['Data/Zazavado.html', 'Data/Rezu.html'].map(
        page => fetch(page, {method: 'HEAD', cache: 'no-store'})
            .then(response => response.status, () => 'no network')))`);
    expect('a game page looked for, and one not there', looked, [200, 'no network']);

    const guess = {title: 'Тайномер', texts: ['Игра', 'Принять вариант', 'Справка'], painted: true};
    const guessGiven = directory => 'a/Data/Тайномер.html?directory=' + encodeURIComponent(directory);
    const ownFolder = {directory: site + 'Data/', files: dataFiles};
    const pages = [
        {page: 'a/launcher.html', title: '', texts: ['Zazavado', 'Тайномер', 'Reriviru'], painted: null,
         directory: site, files: siteFiles},
        {page: 'a/Data/Тайномер.html', ...guess, ...ownFolder},
        // As the menu opens a game: its folder given as the current directory.
        {page: guessGiven(site), ...guess, directory: site, files: siteFiles},
        // A page's address given: the folder it is in.
        {page: guessGiven(site + 'launcher.html?directory=x'), ...guess, directory: site, files: siteFiles},
        // What is no folder of the site leaves the page's own: another build's, the host's root
        // above the site's, another host's, an address that is no folder's, and one that is no
        // address.
        ...[otherBuild, address, 'http://other-host/', '//other-host/', 'mailto:x/', 'http://[']
            .map(directory => ({page: guessGiven(directory), ...guess, ...ownFolder})),
        {page: 'a/Data/Zazavado.html', title: 'Zazavado', texts: ['Игра', 'Справка'], painted: null, ...ownFolder},
        {page: 'b/launcher.html', title: '', texts: ['Zazavado', 'Тайномер', 'Reriviru'], painted: null,
         directory: otherBuild, files: dataFiles},
    ];
    for (const {page, title, texts, painted, directory, files} of pages) {
        const form = await open(page);
        expect(`${page} offline`,
               {title: form.title, texts: texts.filter(text => form.text.includes(text)),
                boxes: form.boxes, painted: form.painted, directory: form.directory, files: form.files,
                refused: form.refused},
               {title, texts, boxes: 0, painted, directory, files, refused: []});
    }
    return failures ? 1 : 0;
};
