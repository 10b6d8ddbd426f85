// Turns the TopoJSON inputs into plain GeoJSON for make_maps.py: the Swiss
// cantons and lakes of 2024 (swiss-maps) and France's polygons, overseas
// departments included (world-atlas, Natural Earth 1:50m).
const fs = require('fs');
const path = require('path');
const modules = process.argv[2];
const topo = require(path.resolve(modules, 'topojson-client'));

const out = process.argv[3];
const read = (p) => JSON.parse(fs.readFileSync(path.join(modules, p)));

const ch = read('swiss-maps/2024/ch-combined.json');
const world = read('world-atlas/countries-50m.json');
const france = topo.feature(world, world.objects.countries).features.find((f) => f.id === '250');
fs.writeFileSync(out, JSON.stringify({
  cantons: topo.feature(ch, ch.objects.cantons),
  lakes: topo.feature(ch, ch.objects.lakes),
  france,
}));
