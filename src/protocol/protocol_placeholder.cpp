// Library protocol: sources land here.
