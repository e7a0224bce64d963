// Reads every comment of the document and prints how many there are.
this.syncVidadIcan();
var chars = 0, all = this.getVidadi();
all.forEach(function (a) { chars += (a.type + a.author + a.contents).length; });
console.log(all.length);
