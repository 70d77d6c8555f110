// Organisation, product, network, geography and staff masters.
