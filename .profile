# User Profile of generate
firstStartFlag=false
