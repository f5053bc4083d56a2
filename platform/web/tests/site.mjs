// The game folder as a site, in Chromium: the manifest read without errors, its icons the
// collection's, the menu installable; a new build's worker replacing the first one's cache;
// then, the server gone, the menu's page and each game's start from what the worker kept and
// show their forms.
// Run by chromium-run.mjs on the folder and the menu's page: --check site.mjs.
import {evaluate as evaluateIn} from './chromium.mjs';

const evaluate = (session, expression) => evaluateIn(session, expression, expression.split('\n')[0]);

// The page's first form once it shows: its title and text, whether a box shows over it, and
// whether its picture, if it has one, is painted.
const shownForm = `new Promise(resolve => {
    const look = () => {
        const forms = [...document.querySelectorAll('.web-form:not(.web-box)')];
        const form = forms.find(found => found.offsetWidth);
        if (!form)
            return setTimeout(look, 50);
        const picture = form.querySelector('canvas.web-image');
        const opaque = picture && picture.getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255;
        resolve({title: form.querySelector('.web-title').textContent, text: form.innerText,
                 boxes: document.querySelectorAll('.web-modal').length, painted: picture ? opaque : null});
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

export default async ({session, address, closeServer, instead}) => {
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

    const menu = await evaluate(session, shownForm);
    expect('the menu online', menu.boxes, 0);
    console.log('installability errors before the worker is active: ' +
                JSON.stringify((await session('Page.getInstallabilityErrors')).installabilityErrors));
    const {url, errors, data} = await session('Page.getAppManifest');
    expect('the manifest', {url, errors, read: data.length > 0},
           {url: address + 'manifest.webmanifest', errors: [], read: true});
    const manifest = JSON.parse(data);
    expect('what it tells', [manifest.name, manifest.lang, manifest.display, manifest.start_url],
           ['Игры', 'ru', 'standalone', 'launcher.html']);
    const icons = await evaluate(session, drawnIcons({...manifest, url}));
    // The SVG's natural size is the icon's 32 pixels.
    expect('its icons, drawn', icons, manifest.icons.map(({src, sizes}) => {
        const size = parseInt(sizes) || 32;
        return {src, sizes, width: size, height: size, difference: 0};
    }));
    const workerState = await evaluate(session, `navigator.serviceWorker.ready.then(registration =>
        registration.active.state === 'activated' ? 'activated' : new Promise(resolve =>
            registration.active.addEventListener('statechange', event => resolve(event.target.state))))`);
    expect('the service worker', workerState, 'activated');
    const {installabilityErrors} = await session('Page.getInstallabilityErrors');
    expect('installability errors', installabilityErrors, []);

    // A new build: another style, and the worker's cache named anew, as the install writes them.
    // The browser takes the new worker, which keeps the new files and drops the old cache.
    const served = async path => (await fetch(address + path)).text();
    const worker = await served('service-worker.js');
    const [, cacheName] = worker.match(/cacheName = '([^']+)'/);
    const mark = '/* the next build */\n';
    instead.set('/page.css', {type: 'text/css', body: (await served('page.css')) + mark});
    instead.set('/service-worker.js',
                {type: 'text/javascript', body: worker.replace(cacheName, cacheName + '-next')});
    const renewed = await evaluate(session, `navigator.serviceWorker.getRegistration()
        .then(async registration => {
        await registration.update();
        const next = registration.installing ?? registration.active;
        await new Promise(resolve => next.state === 'activated' ? resolve()
            : next.addEventListener('statechange', () => next.state === 'activated' && resolve()));
        const style = await (await caches.match('page.css')).text();
        return {caches: await caches.keys(), style: style.endsWith(${JSON.stringify(mark)})};
    })`);
    expect('a new build', renewed, {caches: [cacheName + '-next'], style: true});

    // No network: the server and every connection to it closed, as a fetch past the worker finds.
    await closeServer();
    const unreachable = await evaluate(session, `fetch(${JSON.stringify(address + 'not-kept')})
        .then(response => 'answered ' + response.status, () => 'no network')`);
    expect('past the worker', unreachable, 'no network');

    // The menu looks for a game's page before it opens it, as the desktop's shell for a file.
    const looked = await evaluate(session, `Promise.all(['Data/Zazavado.html', 'Data/Rezu.html'].map(
        page => fetch(page, {method: 'HEAD', cache: 'no-store'})
            .then(response => response.status, () => 'no network')))`);
    expect('a game page looked for, and one not there', looked, [200, 'no network']);

    const guess = {title: 'Тайномер', texts: ['Игра', 'Принять вариант', 'Справка'], painted: true};
    const pages = [
        {page: 'launcher.html', title: '', texts: ['Zazavado', 'Тайномер', 'Reriviru'], painted: null},
        {page: 'Data/Тайномер.html', ...guess},
        // As the menu opens a game: its folder given as the current directory.
        {page: 'Data/Тайномер.html?directory=' + encodeURIComponent(address), ...guess},
        {page: 'Data/Zazavado.html', title: 'Zazavado', texts: ['Игра', 'Справка'], painted: null},
    ];
    for (const {page, title, texts, painted} of pages) {
        const form = await open(page);
        expect(`${page} offline`,
               {title: form.title, texts: texts.filter(text => form.text.includes(text)),
                boxes: form.boxes, painted: form.painted},
               {title, texts, boxes: 0, painted});
    }
    return failures ? 1 : 0;
};
